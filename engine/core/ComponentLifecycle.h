#pragma once

#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Calls the lifecycle hooks (catching and logging what they throw) and runs the frame's
// passes over the scene tree. Internal to the engine.
class ComponentLifecycle {
public:
    static void Awake(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void StartIfNeeded(Component& c);

    // Components of every loaded scene that are active and enabled, in tree order. The list is
    // kept from frame to frame and rebuilt only after the tree changes (SceneTree::Version).
    static std::vector<Component*> CollectActive();

    static void StartPass();
    static void UpdatePass();
    static void LateUpdatePass();

    static void QueueDestroy(GameObject* object);
    static void QueueDestroy(Component* component);
    static void ProcessDestroys();
    // OnDisable and OnDestroy for the whole subtree, then it may be deleted.
    static void TearDown(GameObject& object);
    static void ResetStatics();

private:
    static std::shared_ptr<const std::vector<Component*>> CurrentActive();
};

}  // namespace engine
