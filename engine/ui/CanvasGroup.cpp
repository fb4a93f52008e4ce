/*
 * Checks the object itself and then each ancestor, so a nearer interactable group can't override a
 * blocking one further up.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

bool CanvasGroup::InteractableAt(const GameObject& object) {
    for (const GameObject* go = &object; go; go = go->parent()) {
        if (auto* g = go->FirstOfKind<CanvasGroup>(); g && g->enabled() && !g->interactable_)
            return false;
    }
    return true;
}

}  // namespace engine
