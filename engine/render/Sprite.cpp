/*
 * Stores sprites by name in one shared table and counts changes, so holders of a sprite can tell
 * when to look again.
 */
#include "engine/render/Sprite.h"

#include "engine/core/NamedRegistry.h"
#include "engine/core/StaticResets.h"

namespace engine {

namespace {
// Built on first use, so it is ready even for calls made during static initialisation.
NamedRegistry<Sprite>& Table() {
    static NamedRegistry<Sprite> table;
    return table;
}
}  // namespace

const Sprite* SpriteRegistry::Find(std::string_view name) {
    return Table().Find(name);
}
const Sprite* SpriteRegistry::Add(Sprite sprite) {
    ++version_;
    return Table().Add(std::move(sprite));
}
std::vector<std::string> SpriteRegistry::Names() {
    return Table().Names();
}
void SpriteRegistry::ResetStatics() {
    Table().Clear();
    ++version_;  // forward: the sprites drawn before are gone
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::SpriteRegistry);
