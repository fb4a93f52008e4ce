/*
 * Runs component hooks and carries out queued destruction. Flags on each component decide whether
 * a hook may run, and they are set before the call, so a hook that re-enters the same step returns
 * at once. The passes share one cached list of active components, and ProcessDestroys later
 * empties two queues, running the last hooks before anything is freed.
 */
#include "engine/core/ComponentLifecycle.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneTree.h"
#include "engine/core/StaticResets.h"

namespace engine {

namespace {

// A standard exception ends only this hook, and the pass goes on to the next component.
template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("[") + hook + "] " + c.gameObject().name() + ": " + e.what());
    }
}

// Weak references, because a queued object may be deleted along with its parent before its own
// turn comes.
std::vector<WeakRef<GameObject>>& PendingObjects() {
    static std::vector<WeakRef<GameObject>> pending;
    return pending;
}

std::vector<WeakRef<Component>>& PendingComponents() {
    static std::vector<WeakRef<Component>> pending;
    return pending;
}

void Collect(GameObject& go, std::vector<Component*>& out) {
    // Nothing below an inactive object can be active, so the descent ends here.
    if (!go.activeInHierarchy()) return;
    for (auto& c : go.components())
        if (c->enabled()) out.push_back(c.get());
    for (auto& ch : go.children()) Collect(*ch, out);
}

// The active components as of a tree version; rebuilt only when the tree has changed since.
// Passes hold the list they walk, so a rebuild during a pass leaves theirs intact.
struct ActiveList {
    uint64_t version = 0;
    bool built = false;
    std::shared_ptr<const std::vector<Component*>> list;
};

ActiveList& Active() {
    static ActiveList active;
    return active;
}

}  // namespace

std::shared_ptr<const std::vector<Component*>> ComponentLifecycle::CurrentActive() {
    ActiveList& a = Active();
    if (!a.built || a.version != SceneTree::Version()) {
        auto fresh = std::make_shared<std::vector<Component*>>();
        fresh->reserve(a.list ? a.list->size() : 0);
        for (Scene* scene : SceneManager::LoadedScenes())
            for (auto& root : scene->roots_) Collect(*root, *fresh);
        a.list = std::move(fresh);
        a.version = SceneTree::Version();
        a.built = true;
    }
    return a.list;
}

namespace {

void DestroyHooks(Component& c) {
    // Disable does nothing unless OnEnable has run, so a component that was never active gets no
    // OnDisable.
    ComponentLifecycle::Disable(c);
    c.StopAllCoroutines();
}

}  // namespace

void ComponentLifecycle::Awake(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
}

void ComponentLifecycle::Enable(Component& c) {
    if (c.enableCalled_ || c.destroying_) return;
    c.enableCalled_ = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void ComponentLifecycle::Disable(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void ComponentLifecycle::StartIfNeeded(Component& c) {
    if (c.started_ || !c.isActiveAndEnabled()) return;
    c.started_ = true;
    Guarded(c, "Start", [&] { c.Start(); });
}

std::vector<Component*> ComponentLifecycle::CollectActive() {
    return *CurrentActive();
}

// Destruction is deferred to the end of the frame, so pointers collected for a pass stay
// valid for the whole pass; each component is checked again before its hook runs. Each pass
// takes the list as the tree stands when it begins, as a fresh walk would.
void ComponentLifecycle::StartPass() {
    const auto list = CurrentActive();
    for (Component* c : *list) StartIfNeeded(*c);
}

void ComponentLifecycle::UpdatePass() {
    const auto list = CurrentActive();
    for (Component* c : *list) {
        // The list is a snapshot, and an earlier Update in this pass may have disabled this
        // component or queued it for destruction.
        if (!c->isActiveAndEnabled() || c->destroying_) continue;
        // Covers a component that became active after the last StartPass, so that Start still
        // precedes its first Update.
        StartIfNeeded(*c);
        Guarded(*c, "Update", [&] { c->Update(); });
    }
}

void ComponentLifecycle::LateUpdatePass() {
    const auto list = CurrentActive();
    for (Component* c : *list) {
        // A component that appeared during the Update pass is in this list but has not started, so
        // LateUpdate waits until Start has run.
        if (!c->isActiveAndEnabled() || c->destroying_ || !c->started_) continue;
        Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
    }
}

void ComponentLifecycle::QueueDestroy(GameObject* object) {
    PendingObjects().emplace_back(object);
}

void ComponentLifecycle::QueueDestroy(Component* component) {
    PendingComponents().emplace_back(component);
}

void ComponentLifecycle::TearDown(GameObject& object) {
    object.destroying_ = true;
    std::vector<Component*> list;
    // Raw pointers are copied out first, since a hook may attach a component and reallocate the
    // vector.
    for (auto& c : object.components_) list.push_back(c.get());
    for (Component* c : list) {
        c->destroying_ = true;
        DestroyHooks(*c);
    }
    // A second loop, so that every component in the list is disabled before the first OnDestroy
    // runs.
    for (Component* c : list) {
        if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    // The size is read again at each step, because hooks may add children meanwhile.
    for (size_t i = 0; i < object.children_.size(); ++i) TearDown(*object.children_[i]);
}

void ComponentLifecycle::ProcessDestroys() {
    if (SceneTree::Walking()) {
        Log::Warning(
            "[ComponentLifecycle] Destruction requested during a tree walk; left for "
            "the end of the frame");
        return;
    }
    // Destroying may queue more; loop until calm.
    for (int round = 0; round < 8; ++round) {
        // Swapping the queues out lets hooks queue more without disturbing the lists being walked.
        // New requests wait for the next round, and what remains after eight rounds stays queued
        // for the next call: a chain where each OnDestroy queues one more object advances eight
        // links per call.
        auto components = std::exchange(PendingComponents(), {});
        auto objects = std::exchange(PendingObjects(), {});
        if (components.empty() && objects.empty()) return;
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            DestroyHooks(*c);
            if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
            // The owner is fetched first because the erase below deletes c.
            GameObject& owner = *c->gameObject_;
            std::erase_if(owner.components_, [c](auto& p) { return p.get() == c; });
            SceneTree::Changed();
            owner.MarkRedraw();
        }
        for (auto& ref : objects) {
            GameObject* go = ref.get();
            if (!go) continue;
            TearDown(*go);
            if (!ref.get()) continue;  // a hook deleted it already
            // Takes ownership from the parent or scene and deletes the object with its subtree at
            // the end of this iteration, when the owner's list no longer holds it.
            std::unique_ptr<GameObject> doomed;
            go->DetachFromOwner(doomed);
        }
    }
}

void ComponentLifecycle::ResetStatics() {
    PendingObjects().clear();
    PendingComponents().clear();
    // Also clears the built flag, so the next pass collects afresh whatever version the tree
    // reports.
    Active() = {};
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::ComponentLifecycle);
