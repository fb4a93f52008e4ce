#pragma once

#include <string>

#include "engine/core/Event.h"

namespace FrameWork {

// A catalogue panel asked for by class name from code below the panels (the game state asks
// for its end screens this way and names none of them). The scene's panel manager answers.
class PanelRequests {
public:
    // Without a panel manager to answer, an immediate request is logged and dropped.
    static void Show(const std::string& className, float delay = 0);
    static engine::Event<const std::string&, float>& onShow();
    static void ResetStatics();
};

}  // namespace FrameWork
