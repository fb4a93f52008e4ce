#pragma once

#include <functional>

#include "src/ui/framework/UIDialog.h"

namespace engine {
class Button;
}

namespace Tile::UI {

// The privacy terms: links to the policy and the terms, and the accept button, which records
// the acceptance. Its visibility at creation is the layout's.
class DlgPrivacy : public UIFrame::UIDialog {
public:
    engine::Button* btnPrivacyPolicy = nullptr;
    engine::Button* btnTeamsOfService = nullptr;
    engine::Button* btnAeree = nullptr;

    void Show(std::function<void()> callback);
    using UIDialog::Show;
    // Invokes the stored callback once, then forgets it.
    void Hide() override;

protected:
    void Awake() override;

private:
    std::function<void()> _callback;
};

}  // namespace Tile::UI
