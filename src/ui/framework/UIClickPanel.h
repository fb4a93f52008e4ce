#pragma once

#include <functional>

#include "engine/ui/EventHandlers.h"
#include "src/ui/framework/UIBase.h"

namespace UIFrame {

// Catches a press anywhere on its area (a full-screen "tap to continue").
class UIClickPanel : public UIBase, public engine::IPointerDownHandler {
public:
    bool autoHide = false;
    std::function<void()> onClick;

    using UIBase::Show;
    void Show(std::function<void()> clickEvent);
    // Also forgets the click handler.
    void Hide() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
};

}  // namespace UIFrame
