/*
 * Passes a click on to the onClick listeners unless interaction is barred at that moment.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!IsInteractable()) return;
    onClick_.Invoke();
}

}  // namespace engine
