#include "engine/render/Sprite.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Table() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> table;
    return table;
}
}  // namespace

const Sprite* SpriteRegistry::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second.get();
}

const Sprite* SpriteRegistry::Add(Sprite sprite) {
    auto& slot = Table()[sprite.name];
    if (slot) {
        *slot = std::move(sprite);  // keep the address: images hold the pointer
    } else {
        slot = std::make_unique<Sprite>(std::move(sprite));
    }
    return slot.get();
}

std::vector<std::string> SpriteRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, _] : Table()) names.push_back(name);
    return names;
}

void SpriteRegistry::ResetStatics() { Table().clear(); }

}  // namespace engine
