/*
 * Maintains the scene tree: a parent or a scene owns its objects through lists of unique_ptr, and
 * plain pointers lead back up. Only a root carries a scene pointer; a child finds its scene by
 * climbing to its root. Structural edits report to SceneTree and mark the object for redrawing,
 * and RefreshActive carries changes of activity down the subtree, firing hooks on the way. Moves
 * requested during a walk are deferred, and Destroy only queues, leaving deletion to
 * ComponentLifecycle::ProcessDestroys.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentLifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneTree.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then the components, so nothing points at a dead parent.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(go));
    } else {
        Scene& scene = SceneManager::GetActiveScene();
        raw->scene_ = &scene;
        scene.roots_.push_back(std::move(go));
    }
    SceneTree::Changed();
    raw->MarkRedraw();
    // There are no components yet, so this only settles the active flag; hooks run later, from
    // Attach.
    raw->RefreshActive();
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    // The parent's cached flag is enough, since parents are refreshed before their children. Take
    // A over B over C with B switched off: turning A on leaves B inactive, so the recursion stops
    // at B and never reaches C.
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    SceneTree::Changed();
    MarkRedraw();
    // Copy: hooks may add components.
    std::vector<Component*> list;
    for (auto& c : components_) list.push_back(c.get());
    for (Component* c : list) {
        if (now) {
            ComponentLifecycle::Awake(*c);
            // Both flags are read after Awake, which may have disabled the component or switched
            // the whole object off.
            if (c->enabled_ && activeInHierarchy_) ComponentLifecycle::Enable(*c);
        } else {
            ComponentLifecycle::Disable(*c);
            c->StopAllCoroutines();
        }
    }
    // Copied too, since hooks run by the children may add siblings and reallocate the vector.
    std::vector<GameObject*> kids;
    for (auto& ch : children_) kids.push_back(ch.get());
    for (GameObject* ch : kids) ch->RefreshActive();
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

void GameObject::DetachFromOwner(std::unique_ptr<GameObject>& out) {
    TILEVO_ASSERT(parent_ || scene_, "DetachFromOwner of an object with no owner");
    if (!parent_ && !scene_) return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    TILEVO_ASSERT(it != list.end(), "DetachFromOwner of an object that is not a child");
    if (it == list.end()) return;
    // The old parent draws without it; its place there means nothing elsewhere.
    MarkRedraw();
    drawSlice_.valid = false;
    // Moved out before the erase, so the object outlives its slot and belongs to the caller. Its
    // parent and scene pointers still name the old owner; SetParent overwrites them, while
    // ProcessDestroys lets the object die.
    out = std::move(*it);
    list.erase(it);
    SceneTree::Changed();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (SceneTree::Walking()) {
        // The walk holds this object's list; moving it now would skip or repeat siblings.
        WeakRef<GameObject> self(this);
        // The raw newParent is captured as well, only to tell a request for no parent from a
        // parent that has died; it is passed on only when null or still alive.
        WeakRef<GameObject> target(newParent);
        SceneTree::DeferEdit("SetParent of " + name_,
                             [self, target, newParent, worldPositionStays] {
                                 GameObject* go = self.get();
                                 if (!go || (newParent && !target.get()))
                                     return;  // either end died meanwhile
                                 go->SetParent(newParent, worldPositionStays);
                             });
        return;
    }
    // Such a move would make a ring of owners cut off from every root: no list outside would free
    // it, and loops that climb the parents would not end.
    if (newParent == this || (newParent && newParent->IsChildOf(this))) {
        Log::Error("[GameObject] cannot parent " + name_ + " under its own descendant");
        return;
    }
    // World values are read before the detach, while the old parent chain still defines them.
    Vector3 worldPos = transform_.position();
    Vector3 worldScale = transform_.lossyScale();
    float worldRot = transform_.rotation();
    // Found through the old root, so a child that becomes a root stays in the scene it was in.
    Scene* oldScene = scene();

    std::unique_ptr<GameObject> self;
    DetachFromOwner(self);
    parent_ = newParent;
    if (newParent) {
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        scene_ = oldScene ? oldScene : &SceneManager::GetActiveScene();
        scene_->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        Vector3 parentScale = newParent ? newParent->transform_.lossyScale() : Vector3::one();
        // Local scale is world scale over the parent's: a world scale of 3 under a parent of 2
        // becomes 1.5. Where the parent's scale is 0, the world value is kept instead of dividing.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.SetLocalScale({safeDiv(worldScale.x, parentScale.x),
                                  safeDiv(worldScale.y, parentScale.y),
                                  safeDiv(worldScale.z, parentScale.z)});
        transform_.SetRotation(worldRot);
        transform_.SetPosition(worldPos);
    }
    // Under a new parent, even where the local transform stays; the new ancestors are marked
    // whatever this object's own marks were.
    MarkRedrawSubtree();
    if (parent_) parent_->MarkRedraw();
    // The move may have crossed between active and inactive parents. Hooks fire only now, when the
    // links and the transform are in place.
    RefreshActive();
}

GameObject* GameObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::GetSiblingIndex() const {
    if (!parent_ && !scene_) return 0;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    if (SceneTree::Walking()) {
        WeakRef<GameObject> self(this);
        SceneTree::DeferEdit("SetSiblingIndex of " + name_, [self, index] {
            if (GameObject* go = self.get()) go->SetSiblingIndex(index);
        });
        return;
    }
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = GetSiblingIndex();
    // An attached object is in the list itself, so the upper bound is at least 0, as clamp
    // requires.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index counts places after the removal: in A B C D, moving A to 2 first leaves B C D,
    // then gives B C A D.
    list.insert(list.begin() + to, std::move(self));
    SceneTree::Changed();
    MarkRedraw();  // the parent draws its children in the new order
}

void GameObject::SetAsLastSibling() {
    // Clamped to the last place when it is applied, so a deferred call still lands last if the
    // list has grown by then.
    SetSiblingIndex(1 << 30);
}

// An object is not its own child, which is why SetParent tests for itself separately.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

// Matches one path part per level, inactive children included; an empty path gives this object.
// The first child with the right name is taken without turning back, so "a/b" returns null if only
// a second "a" holds a "b".
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : at->children_) {
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

// Depth first, not counting this object: a match deep under the first child is found before a
// direct match on the second.
GameObject* GameObject::FindDeep(std::string_view name) const {
    for (auto& ch : children_) {
        if (ch->name_ == name) return ch.get();
        if (auto* found = ch->FindDeep(name)) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindActive(std::string_view name) {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (auto& root : scene->roots_) {
            GameObject* found = nullptr;
            root->Walk([&](GameObject& go) {
                // Walk cannot be stopped early, so the test of found keeps the first match while
                // the rest of the tree is visited.
                if (!found && go.activeInHierarchy_ && go.name_ == name) found = &go;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

// Destroy flags only the object it is given, so descendants that TearDown has not reached yet
// learn of it by this climb.
bool GameObject::IsDestroying() const {
    for (const GameObject* p = this; p; p = p->parent_)
        if (p->destroying_) return true;
    return false;
}

void GameObject::MarkRedraw() {
    DrawMarks::Touch();
    const uint64_t epoch = DrawMarks::Epoch();
    // An object marked in this epoch had its ancestors marked with it, so the climb can stop.
    for (GameObject* go = this; go && go->redrawEpoch_ != epoch; go = go->parent_)
        go->redrawEpoch_ = epoch;
}

// Stamps this object and its ancestors only; descendants are not visited, so the cost does not
// grow with the subtree.
void GameObject::MarkRedrawSubtree() {
    const uint64_t epoch = DrawMarks::Epoch();
    if (subtreeEpoch_ == epoch) return;  // its ancestors were marked with it
    DrawMarks::Touch();
    subtreeEpoch_ = epoch;
    redrawEpoch_ = epoch;
    if (parent_) parent_->MarkRedraw();
}

void GameObject::Walk(const std::function<void(GameObject&)>& visit) {
    // Held for the whole recursion, so that SetParent and SetSiblingIndex called by a visitor are
    // deferred.
    SceneTree::WalkScope walking;
    WalkFrom(visit);
}

void GameObject::WalkFrom(const std::function<void(GameObject&)>& visit) {
    visit(*this);
    // Create is not deferred during a walk, so the size is read at each step and children appended
    // here are visited too.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->WalkFrom(visit);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before any hook runs, since Awake may ask for the object, its name or its transform.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    SceneTree::Changed();
    MarkRedraw();
    if (activeInHierarchy_) {
        ComponentLifecycle::Awake(*c);
        if (c->enabled_ && activeInHierarchy_) ComponentLifecycle::Enable(*c);
    }
    return c;
}

void Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    // Makes a second Destroy a no-op. The components are not flagged until TearDown, so they can
    // still get Update and LateUpdate until the queue is processed.
    object->destroying_ = true;
    ComponentLifecycle::QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component || component->destroying_) return;
    // From here on Enable refuses the component and the Update and LateUpdate passes skip it,
    // though it stays attached until ProcessDestroys.
    component->destroying_ = true;
    ComponentLifecycle::QueueDestroy(component);
}

// Scenes hold roots only, so the whole tree the object belongs to is moved.
void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent()) object = object->parent();
    SceneManager::MoveToPersistent(object);
}

}  // namespace engine
