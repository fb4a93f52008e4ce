/*
 * Keeps prefabs in a table by name and turns them into objects: Instantiate creates the root under
 * its parent, then lets the build function fill it.
 */
#include "engine/core/Prefab.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace engine {

namespace {
std::map<std::string, Prefab, std::less<>>& Table() {
    static std::map<std::string, Prefab, std::less<>> table;
    return table;
}
}  // namespace

GameObject* Prefab::Instantiate(GameObject* parent) const {
    if (!build_) {
        Log::Error("[Prefab] instantiate of an empty template " + name_);
        return nullptr;
    }
    GameObject* root = GameObject::Create(name_, parent);
    build_(*root);
    return root;
}

void PrefabRegistry::Register(Prefab prefab) {
    // Copied before the move below empties the prefab.
    std::string name = prefab.name();
    // Registering a name again assigns into the same map node, so pointers from Find stay valid
    // and see the new prefab.
    Table()[name] = std::move(prefab);
}

const Prefab* PrefabRegistry::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

void PrefabRegistry::ResetStatics() {
    Table().clear();
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::PrefabRegistry);
