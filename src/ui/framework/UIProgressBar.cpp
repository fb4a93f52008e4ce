#include "src/ui/framework/UIProgressBar.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UIFrame {

void UIProgressBar::SetProgress(float progress) {
    SetProgress(progress, "");
}

void UIProgressBar::SetProgress(float progress, const std::string& text) {
    if (imgFill) imgFill->SetFillAmount(progress);
    if (txtText) txtText->SetText(text);
}

}  // namespace UIFrame
