#include "src/ui/framework/UIProgressBar.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UIFrame {

void UIProgressBar::SetProgress(float progress) {
    SetProgress(progress, "");
}

void UIProgressBar::SetProgress(float progress, const std::string& text) {
    imgFill->SetFillAmount(progress);
    // Optional: a bar may go without a caption.
    if (txtText) txtText->SetText(text);
}

}  // namespace UIFrame
