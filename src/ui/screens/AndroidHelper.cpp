/*
 * Passes toasts to the overlay and links to the platform, and reports a failed open as a toast.
 */
#include "src/ui/screens/AndroidHelper.h"

#include "engine/platform/Application.h"
#include "src/ui/screens/UIToast.h"

namespace FrameWork {

void AndroidHelper::ShowToast(const std::string& text) {
    Tile::UI::UIToast::Show(text);
}

void AndroidHelper::OpenLink(const std::string& url) {
    if (!engine::Application::OpenURL(url)) ShowToast(kLinkFailedText);
}

}  // namespace FrameWork
