#pragma once

#include <functional>

#include "src/ui/framework/UIDialog.h"

namespace UIFrame {

// A dialog that reports a yes or a no.
class UIDialogYesOrNo : public UIDialog {
public:
    using UIDialog::Show;
    virtual void Show(std::function<void(bool)> callback);
    virtual void Close(bool yes);

protected:
    std::function<void(bool)> _callbackYesOrNo;
};

}  // namespace UIFrame
