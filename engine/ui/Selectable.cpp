/*
 * Gives a control its pressed look and takes it away again. A press saves the current scale or
 * colour and applies the pressed one; pointer up, disabling and loss of interactability all end in
 * Release, which restores the saved value.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    if (!v) Release();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableAt(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_ = g;
}

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    // A second press while held must not save the pressed look as the resting one, or a scale of 1
    // would come back as 0.92.
    if (!IsInteractable() || pressed_) return;
    pressed_ = true;
    // The feedback starts from whatever the object looks like now (a tween may have moved it).
    if (transition_ == Transition::Scale) {
        restScale_ = transform().localScale();
        transform().SetLocalScale(restScale_ * pressedScale);
    } else if (transition_ == Transition::ColorTint) {
        if (Graphic* g = targetGraphic_.get()) {
            restColor_ = g->color();
            g->SetColor(restColor_ * pressedColor);
        }
    }
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/) {
    Release();
}

void Selectable::OnDisable() {
    Release();
}

void Selectable::Release() {
    // Several paths can end the same press; only the first one restores.
    if (!pressed_) return;
    pressed_ = false;
    if (transition_ == Transition::Scale) {
        transform().SetLocalScale(restScale_);
    } else if (transition_ == Transition::ColorTint) {
        if (Graphic* g = targetGraphic_.get()) g->SetColor(restColor_);
    }
}

}  // namespace engine
