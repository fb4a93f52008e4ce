#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace Tile::UI {
class DlgPrivacy;
}

namespace Tile {

// The loading scene's controller: records the privacy rule as accepted, fills the progress bar
// in 0.5 s, then loads "Home" in the background and asks for the ad services.
class LoadingScene : public engine::Component {
public:
    static constexpr float kProgressSeconds = 0.5f;
    static constexpr const char* kHomeScene = "Home";

    engine::Image* imgProgress = nullptr;
    // Held by the scene; this flow records the acceptance itself and does not open it.
    UI::DlgPrivacy* dlgPrivacy = nullptr;

    void ShowProgressAnim(std::function<void()> callBak);
    void EnterHome();

protected:
    void Start() override;
};

}  // namespace Tile
