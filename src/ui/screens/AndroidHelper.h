#pragma once

#include <string>

namespace FrameWork {

// Device utilities of the phone build. The desktop stands in for the system: a short toast is
// drawn over the game by the toast overlay.
class AndroidHelper {
public:
    static void ShowToast(const std::string& text);
    // Opens the address in the system's browser or mail program; when that is not possible, a
    // toast tells the player instead of the tap doing nothing.
    static void OpenLink(const std::string& url);
    static constexpr const char* kLinkFailedText = "This link cannot be opened on this device";
};

}  // namespace FrameWork
