#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick when a press is released over it without a drag, while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> onClick_;
};

}  // namespace engine
