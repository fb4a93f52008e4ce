#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DrawMarks.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Component;
class Scene;

// A node of the scene tree: a name, an active flag, a rectangle transform, ordered children
// (their order is the sibling index, which is also the drawing order) and owned components.
class GameObject : public Object {
public:
    // A new active object under parent, or a root of the active scene when parent is null.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    RectTransform& transform() { return transform_; }
    const RectTransform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Tree
    GameObject* parent() const { return parent_; }
    // worldPositionStays keeps the world position, rotation and scale across the move.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject* ancestor) const;
    Scene* scene() const;

    // A descendant by a path of names ("Top/btnSet"), searching children only.
    GameObject* Find(std::string_view path) const;
    // The first descendant (depth first, including inactive ones) with this name.
    GameObject* FindDeep(std::string_view name) const;
    // The first active object with this name in any loaded scene.
    static GameObject* FindActive(std::string_view name);

    // Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // GetComponent<T> for the engine types with a kind (T::kKind, see Component::Kind): the
    // same answer without a cast. Defined in Component.h.
    template <class T>
    T* FirstOfKind() const;

    // True once Destroy was called on it or an ancestor.
    bool IsDestroying() const;

    // Visit this object and its descendants depth first, in sibling order. SetParent and
    // SetSiblingIndex called during the walk are applied after it (SceneTree).
    void Walk(const std::function<void(GameObject&)>& visit);

    // Drawing marks for the render walk, which copies unmarked subtrees from the last draw
    // list. MarkRedraw: what this object draws changed (a graphic, a component, its children
    // or their order). MarkRedrawSubtree: where it and everything below it draw changed (its
    // transform, its parent). Both also mark the ancestors, whose drawing holds this one's.
    void MarkRedraw();
    void MarkRedrawSubtree();
    bool RedrawMarked() const { return redrawEpoch_ == DrawMarks::Epoch(); }
    bool SubtreeRedrawMarked() const { return subtreeEpoch_ == DrawMarks::Epoch(); }
    DrawSlice& drawSlice() const { return drawSlice_; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class ComponentLifecycle;
    friend void Destroy(GameObject* object);

    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component);
    void RefreshActive();
    void WalkFrom(const std::function<void(GameObject&)>& visit);
    void DetachFromOwner(std::unique_ptr<GameObject>& out);

    std::string name_;
    // Next to the transform, whose every edit marks them.
    uint64_t redrawEpoch_ = 0;
    uint64_t subtreeEpoch_ = 0;
    RectTransform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable DrawSlice drawSlice_;
};

// Destruction happens at the end of the frame: OnDisable, OnDestroy, then the object is gone.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Moves a root (or the root of the given object) into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject* object);

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_) {
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::function<void(const GameObject&)> visit = [&](const GameObject& go) {
        if (!includeInactive && !go.activeInHierarchy_) return;
        for (auto& c : go.components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : go.children_) visit(*child);
    };
    visit(*this);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_) {
        if (auto* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine

// Component must be complete wherever the component templates above are used.
#include "engine/core/Component.h"
