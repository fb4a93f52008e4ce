/*
 * Binds the test controls to live state. The handlers write straight into the game controller, the
 * journey record or the FPS overlay, and Show reads controller and overlay values back into the
 * controls. The controller may be absent, so each access to it checks haveInstance first.
 */
#include "src/ui/screens/DlgGMTools.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/TileGame.h"
#include "src/core/TileGloble.h"
#include "src/media/FpsShow.h"
#include "src/ui/framework/UIOnOffButton.h"

namespace Tile::UI {

namespace {

// Two decimals keep the label's form steady: 1.5 reads "1.50".
std::string ScaleText(float value) {
    return fmt::format("{0:.2f}", value);
}

}  // namespace

void DlgGMTools::Start() {
    btnClose->onClick().Connect(*this, [this] { Hide(); });
    sliderDropScale->onValueChanged().Connect(*this, [this](float v) { OnDropScaleChange(v); });
    onOffDropEx->onButtonClick = [](bool on) {
        if (TileGame::haveInstance()) TileGame::Instance()->strengthenDrop = on;
    };
    btnJourneyLastLv->onClick().Connect(*this, [] { SetJourneyLevel(kJourneyLastLevel); });
    btnJourneyReset->onClick().Connect(*this, [] { SetJourneyLevel(1); });
    onOffFps->onButtonClick = [](bool on) { FrameWork::FpsShow::SetShown(on); };
}

void DlgGMTools::Show() {
    UIDialog::Show();
    if (TileGame::haveInstance()) {
        const TileGame& game = *TileGame::Instance();
        // Set without notifying, so filling in the slider does not run OnDropScaleChange.
        sliderDropScale->SetValueWithoutNotify(game.dragScale);
        txtDropScale->SetText(ScaleText(game.dragScale));
        onOffDropEx->SetIsOn(game.strengthenDrop);
    }
    onOffFps->SetIsOn(FrameWork::FpsShow::IsShown());
}

void DlgGMTools::OnDropScaleChange(float value) {
    if (TileGame::haveInstance()) TileGame::Instance()->dragScale = value;
    txtDropScale->SetText(ScaleText(value));
}

void DlgGMTools::SetJourneyLevel(int level) {
    auto& journey = TileGloble::journeyInfo;
    if (!journey) journey = JourneyInfo(1);
    journey->Level = level;
    // DlgJourneyEnd offers the next level only while this flag is clear.
    journey->IsFinishAll = false;
}

}  // namespace Tile::UI
