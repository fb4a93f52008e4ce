#pragma once

#include "engine/core/Event.h"

namespace Vantor::Toolkits {

// The single entry point through which the game asks for advertising (static members only).
// So far it carries the banner notifications that layouts follow; the policy itself is added
// here as it is built.
class AdManager {
public:
    // Raised with the banner height in pixels when the banner is announced to the layout.
    static inline engine::Event<int> onBannerDisplay;
    // Raised when the banner is hidden or destroyed.
    static inline engine::Event<> onBannerHide;

    static void ResetStatics() {
        onBannerDisplay.Clear();
        onBannerHide.Clear();
    }
};

}  // namespace Vantor::Toolkits
