#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades and gates a subtree: its alpha multiplies every graphic below it; interactable false
// makes the selectables below it ignore the pointer; blocksRaycasts false lets the pointer pass
// through the subtree.
class CanvasGroup : public Component {
public:
    static constexpr Kind kKind = kCanvasGroup;
    CanvasGroup() : Component(kKind) {}

    float alpha() const { return alpha_; }
    void SetAlpha(float a) { AssignDrawn(alpha_, Mathf::Clamp01(a)); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }

    // False when an enabled group from object upward forbids interaction.
    static bool InteractableAt(const GameObject& object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
