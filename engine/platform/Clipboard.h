#pragma once

#include <functional>
#include <string>

namespace engine {

// The desktop's text clipboard. The window host installs its backend; a headless run has
// none, so Available() is false and SetText does nothing.
class Clipboard {
public:
    using Backend = std::function<bool(const std::string& text)>;
    static bool Available();
    // False when there is no clipboard or the desktop refused the text.
    static bool SetText(const std::string& text);
    static void SetBackend(Backend backend);
    static void ResetStatics();
};

}  // namespace engine
