#include "src/ui/screens/UIGameOver.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"
#include "src/data/AudiosConfig.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/share/ShareManager.h"
#include "src/toolkits/startup/SDKConst.h"
#include "src/ui/framework/PanelCalls.h"
#include "src/ui/screens/AndroidHelper.h"
#include "src/ui/screens/ScreenSounds.h"

namespace Tile::UI {

using Vantor::Toolkits::AdManager;

void UIGameOver::Start() {
    UIEndScoreDialog::Start();
    btnHome->onClick().Connect(*this, [] { TileGloble::BackHome(); });
    // No leaderboard service is linked: the trophy shows the player's own records.
    btnRankingList->onClick().Connect(*this, [] {
        PlayScreenSound(AudiosConfig::Instance().btnClick);
        PanelCalls::Show("DlgRecords");
    });
    // The star rates the game on its store page.
    btnGiveStar->onClick().Connect(*this, [] {
        PlayScreenSound(AudiosConfig::Instance().btnClick);
        // Coming back from the store must not show the resume ad.
        AdManager::focusAdIgoneNum = 1;
        FrameWork::AndroidHelper::OpenLink(Vantor::Toolkits::SDKConst::GetGameUrl());
    });
    btnShare->onClick().Connect(*this, [] {
        PlayScreenSound(AudiosConfig::Instance().btnClick);
        AdManager::focusAdIgoneNum = 1;
        using Vantor::Toolkits::SDKConst;
        FrameWork::ShareManager::Share(SDKConst::ShareText, SDKConst::GetGameUrl(),
                                       SDKConst::ShareTitle, nullptr);
    });
}

void UIGameOver::OnCountStart() {
    txtBestScore->SetText(std::to_string(TileGloble::BestScore()));
}

}  // namespace Tile::UI
