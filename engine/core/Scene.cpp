/*
 * Owns a scene's root objects, hands out raw pointers to them as a snapshot, and notifies the tree
 * when destroyed.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneTree.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    SceneTree::Changed();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

}  // namespace engine
