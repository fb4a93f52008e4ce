/*
 * Declares a question box whose buttons answer through the Close of UIDialogYesOrNo.
 */
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "src/ui/framework/UIDialogYesOrNo.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace UIFrame {

// A yes/no question box.
class UIDlgAsk : public UIDialogYesOrNo {
public:
    // The texts and buttons are optional: a null one is skipped. Buttons must be set before Awake,
    // the only place they are connected.
    engine::Text* txtInfo = nullptr;
    engine::Button* btnYes = nullptr;
    engine::Button* btnNo = nullptr;
    engine::Text* txtYes = nullptr;
    engine::Text* txtNo = nullptr;

    using UIDialogYesOrNo::Show;
    void Show(const std::string& info, std::function<void(bool)> callback);
    void Show(const std::string& info, const std::string& strYes, const std::string& strNo,
              std::function<void(bool)> callback);

protected:
    void Awake() override;

private:
    // Holds the click connections, whose handlers capture this object.
    engine::ConnectionBag _buttons;
};

}  // namespace UIFrame
