#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"

namespace engine {
class Animator;
}

namespace UIFrame {

// The base of every screen, dialog and panel-like widget: shown means its own object is active.
class UIBase : public engine::Component {
public:
    // Optional; when present, showing and hiding fire its "Show" and "Hide" triggers.
    engine::Animator* animator = nullptr;

    virtual void Show();
    // Without an animator the object goes inactive at once; with one, the "Hide" clip is
    // responsible for leaving it inactive.
    virtual void Hide();

    engine::RectTransform* rectTrans();
    // The panel's own active flag, not its parents'.
    bool IsShowing() const;

private:
    engine::RectTransform* _rectTransform = nullptr;
};

}  // namespace UIFrame
