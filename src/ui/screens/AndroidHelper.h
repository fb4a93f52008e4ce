#pragma once

#include <string>

namespace FrameWork {

// Device utilities of the phone build. The desktop stands in for the system: a short toast is
// drawn over the game by the toast overlay.
class AndroidHelper {
public:
    static void ShowToast(const std::string& text);
};

}  // namespace FrameWork
