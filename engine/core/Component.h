#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class RectTransform;

// A behaviour attached to a scene object. Hooks: Awake when the object is first active,
// OnEnable/OnDisable as it becomes active and enabled or stops being so, Start before the
// first Update, Update and LateUpdate every frame, OnDestroy when it is destroyed (end of
// frame). Routines started on a component stop when its object goes inactive or it dies.
class Component : public Object {
public:
    // Engine types that the frame's walks look for. Their constructors set the bit and derived
    // types inherit it, so a walk tests a bit where it would otherwise cast.
    enum Kind : uint8_t {
        kGraphic = 1,
        kCanvasGroup = 2,
        kRectMask = 4,
        kCanvasScaler = 8,
        kCanvas = 16,
    };

    Component() = default;
    ~Component() override;

    bool HasKind(Kind kind) const { return (kinds_ & kind) != 0; }

    GameObject& gameObject() const { return *gameObject_; }
    RectTransform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

protected:
    explicit Component(Kind kind) : kinds_(kind) {}

    // For properties that change what the object draws: the next draw list walks it again.
    void MarkRedraw() const;
    template <class T>
    void AssignDrawn(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        MarkRedraw();
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class ComponentLifecycle;
    friend void Destroy(Component* component);

    GameObject* gameObject_ = nullptr;
    uint8_t kinds_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroying_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::GameObject::FirstOfKind() const {
    for (auto& c : components_)
        if (c->HasKind(T::kKind)) return static_cast<T*>(c.get());
    return nullptr;
}

template <class T>
T* engine::Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
