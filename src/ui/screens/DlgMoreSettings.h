#pragma once

#include "src/ui/framework/UIDialog.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Tile::UI {

// Further settings: the version, the store page, sharing, the terms, the privacy policy and
// the maker's site. Addresses come from the app settings and open outside the game.
class DlgMoreSettings : public UIFrame::UIDialog {
public:
    engine::Button* btnClose = nullptr;
    engine::Button* btnContactUs = nullptr;
    engine::Button* btnShare = nullptr;
    engine::Button* btnTermsOfService = nullptr;
    engine::Button* btnPrivacyPolicy = nullptr;
    engine::Button* btnAboutUs = nullptr;
    engine::Text* txtVersion = nullptr;

    void OnShareClick();

protected:
    void Start() override;
};

}  // namespace Tile::UI
