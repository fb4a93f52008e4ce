#pragma once

#include <functional>

#include "src/ui/framework/UIDialog.h"

namespace UIFrame {

// A dialog that reports which of its choices was taken.
class UIDialogSelect : public UIDialog {
public:
    using UIDialog::Show;
    virtual void Show(std::function<void(int)> callback);
    virtual void Close(int selected);

private:
    std::function<void(int)> _callbackSelect;
};

}  // namespace UIFrame
