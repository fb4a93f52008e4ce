#pragma once

#include <functional>

#include "src/ui/framework/UIDialog.h"

namespace UIFrame {

// A dialog that reports that it closed.
class UIDialogNormal : public UIDialog {
public:
    using UIDialog::Show;
    virtual void Show(std::function<void()> callback);
    virtual void Close();

private:
    // Kept after closing: the next Close reports again.
    std::function<void()> _callback;
};

}  // namespace UIFrame
