/*
 * Links the in-game settings to the audio manager and the running game. The switches and buttons
 * are set up once in Start, while the red dot is worked out again at each Show.
 */
#include "src/ui/screens/DlgSettings.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/core/TileGame.h"
#include "src/core/TileGloble.h"
#include "src/media/AudioManager.h"
#include "src/settings/AppSettings.h"
#include "src/ui/framework/UIOnOffButton.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/DlgGMTools.h"
#include "src/ui/screens/DlgMoreSettings.h"

namespace Tile::UI {

using FrameWork::AudioManager;

void DlgSettings::Start() {
    // Each switch takes the audio manager's current state before its handler is attached, so this
    // first setting cannot be written back as a player's click.
    onOffSound->SetIsOn(AudioManager::Instance()->AudioEnabled());
    onOffSound->onButtonClick = [](bool on) { AudioManager::Instance()->SetAudioEnabled(on); };
    onOffBGM->SetIsOn(AudioManager::Instance()->BgmEnabled());
    onOffBGM->onButtonClick = [](bool on) { AudioManager::Instance()->SetBgmEnabled(on); };
    btnClose->onClick().Connect(*this, [this] { Hide(); });
    btnHome->onClick().Connect(*this, [] { TileGloble::BackHome(); });
    btnReplay->onClick().Connect(*this, [this] {
        Hide();
        // Replay does nothing beyond closing the dialog when no game is running.
        if (TileGame::haveInstance()) TileGame::Instance()->RestartGame(StartSource::Replay);
    });
    btnMore->onClick().Connect(*this, [this] { OnMoreClick(); });
}

void DlgSettings::Show() {
    UIDialog::Show();
    const auto& journey = TileGloble::journeyInfo;
    // Untouched means no journey record yet, or one still at journey 1, level 1; reaching level 2
    // of journey 1 already clears the dot, as does playing in any mode but classic.
    const bool untouched = !journey || (journey->Id == 1 && journey->Level == 1);
    objRedDotHome->SetActive(untouched && TileGloble::gameMode() == GameMode::Classic);
}

void DlgSettings::OnMoreClick() {
    auto* system = UIFrame::UISystem::Instance();
    if (!system) return;
    if (Vantor::Toolkits::AppSettings::Instance().debugEnabled)
        system->ShowPanel<DlgGMTools>();
    else
        system->ShowPanel<DlgMoreSettings>();
}

}  // namespace Tile::UI
