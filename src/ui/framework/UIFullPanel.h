#pragma once

#include "src/ui/framework/UIPanel.h"

namespace UIFrame {

// A screen that covers the whole display. The panel manager stacks them: only the top one is
// visible, and hiding it brings back the one below.
class UIFullPanel : public UIPanel {
public:
    void Show() override;
    void Hide() override;
    // Hides without touching the stack (the panel above covers it).
    virtual void OnlyHide();

protected:
    // A default-shown screen becomes the bottom of the stack.
    void Start() override;
};

}  // namespace UIFrame
