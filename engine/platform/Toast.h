#pragma once

#include <functional>
#include <string>

namespace engine {

// A short system message. A phone draws it itself; the desktop hands it to a presenter that
// the game installs (drawn in the game). Without a presenter the message is only logged.
class Toast {
public:
    using Presenter = std::function<void(const std::string& text)>;
    static void Show(const std::string& text);
    static void SetPresenter(Presenter presenter);
    static void ResetStatics();
};

}  // namespace engine
