#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// The pressable part of a control: interactable flag and press feedback. While pressed the
// object scales by pressedScale (Scale) or the target graphic's colour is multiplied by
// pressedColor (ColorTint); both are undone on release.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, Scale };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // interactable and not inside a group that forbids interaction.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g);
    float pressedScale = 0.92f;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};

    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Release();

    bool interactable_ = true;
    bool pressed_ = false;
    Transition transition_ = Transition::Scale;
    WeakRef<Graphic> targetGraphic_;
    Vector3 restScale_{1, 1, 1};
    Color restColor_;
};

}  // namespace engine
