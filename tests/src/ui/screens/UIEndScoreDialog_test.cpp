/*
 * Drives the two end-of-game screens through frames of the test host and checks what shows at
 * given moments. Each test puts a score into the shared player data and opens a panel through the
 * UI system, because the count-up begins as the panel opens. From then on time moves only when the
 * test steps the host. Sounds are judged by the clip names the fixture recorded.
 */
#include "src/ui/screens/UIEndScoreDialog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/TileGloble.h"
#include "src/data/AudiosConfig.h"
#include "src/media/AudioManager.h"
#include "src/media/AudioSource.h"
#include "src/scenes/SettingsDialogTemplates.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/DlgRecords.h"
#include "src/ui/screens/UIBestScore.h"
#include "src/ui/screens/UIGameOver.h"
#include "tests/src/ui/screens/support/ScreensFixture.h"

namespace {

using Tile::TileGloble;
using Tile::UI::UIBestScore;
using Tile::UI::UIGameOver;

class EndScreenTest : public ScreensFixture {
protected:
    // The score is written before ShowPanel, so the panel finds it on opening; setting it
    // afterwards would come too late for the "0" and sound checks made right after Open.
    template <class T>
    T* Open(int score) {
        TileGloble::PlayerData().playing.NowScore = score;
        return UIFrame::UISystem::Instance()->ShowPanel<T>();
    }
};

TEST_F(EndScreenTest, CountsTheScoreUpLinearlyThenPopsTheRestartButton) {
    TileGloble::PlayerData().BestScore = 900;
    UIGameOver* dlg = Open<UIGameOver>(300);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->txtScore->text(), "0");
    EXPECT_EQ(dlg->txtBestScore->text(), "900");
    // The two buttons wait in different ways: restart is scaled to nothing, while back is
    // inactive.
    EXPECT_FLOAT_EQ(dlg->btnRestart->transform().localScale().x, 0);
    EXPECT_FALSE(dlg->btnBack->gameObject().activeSelf());
    EXPECT_TRUE(dlg->audioSource->isPlaying());

    host_.StepFrames(45);  // 0.75 s: half way
    EXPECT_EQ(dlg->txtScore->text(), "150");
    EXPECT_FALSE(dlg->btnBack->gameObject().activeSelf());
    // 45 + 44 = 89 frames, one short of 1.5 s, so the button sound must not have played yet. The
    // single step after it pins the exact frame.
    host_.StepFrames(44);
    EXPECT_EQ(CountPlayed(Sound().btnShow.name), 0);
    host_.Step();  // 1.5 s
    EXPECT_EQ(dlg->txtScore->text(), "300");
    EXPECT_TRUE(dlg->btnBack->gameObject().activeSelf());
    EXPECT_FALSE(dlg->audioSource->isPlaying());
    EXPECT_EQ(CountPlayed(Sound().btnShow.name), 1);
    host_.StepFrames(15);
    // An elastic ease can swing past 1 on its way, so only a lower bound is checked half way.
    EXPECT_GT(dlg->btnRestart->transform().localScale().x, 0.5f);
    host_.StepFrames(15);  // 0.5 s of OutElastic
    EXPECT_FLOAT_EQ(dlg->btnRestart->transform().localScale().x, 1);
}

TEST_F(EndScreenTest, ZeroScoreShowsZeroThroughTheCountUp) {
    UIBestScore* dlg = Open<UIBestScore>(0);
    // 95 frames cover the 90 of the count-up and a few more, so a flicker at its end would show as
    // a second entry.
    const Changes texts = Watch(95, [dlg] { return dlg->txtScore->text(); });
    EXPECT_EQ(texts, (Changes{{0, "0"}}));
    EXPECT_TRUE(dlg->btnBack->gameObject().activeSelf());
}

TEST_F(EndScreenTest, NewBestPlaysItsCheerAtTheStart) {
    Open<UIBestScore>(120);
    // The count-up's own sound, then the cheer.
    EXPECT_EQ(Played(), (std::vector<std::string>{Sound().timing.name, Sound().yeah.name}));
}

TEST_F(EndScreenTest, WithEffectsOffTheCountSoundStaysSilentAndTheRestSkipsThemselves) {
    // Must come before Open, since the count sound starts with the panel.
    FrameWork::AudioManager::Instance()->SetAudioEnabled(false);
    UIBestScore* dlg = Open<UIBestScore>(50);
    EXPECT_FALSE(dlg->audioSource->isPlaying());
    host_.Advance(2);
    EXPECT_TRUE(Played().empty());
}

// The trophy shows the records (no leaderboard service is linked), the star opens the store
// page and, like the share, keeps the resume ad away once; restart hides the screen.
TEST_F(EndScreenTest, EveryButtonActsAndRestartHidesTheScreen) {
    Tile::Scenes::RegisterSettingsDialogTemplates();  // the records dialog
    engine::Application::SetUrlOpener("/bin/true");
    UIGameOver* dlg = Open<UIGameOver>(10);
    // Longer than the 1.5 s count-up plus the 0.5 s pop, so the buttons are out at full size
    // before they are tapped.
    host_.Advance(2.1);
    host_.TapObject("btnRankingList");
    host_.Advance(0.5);
    auto* records = UIFrame::UISystem::Instance()->FindUI<Tile::UI::DlgRecords>();
    ASSERT_NE(records, nullptr);
    EXPECT_TRUE(records->IsShowing());
    records->Hide();
    host_.Advance(0.5);
    host_.TapObject("btnGiveStar");
    EXPECT_EQ(Vantor::Toolkits::AdManager::focusAdIgoneNum, 1);
    EXPECT_TRUE(host_.log().Contains("[Application] OpenURL: "));
    // Back to 0, so the 1 expected after the share can come only from that tap.
    Vantor::Toolkits::AdManager::focusAdIgoneNum = 0;
    host_.TapObject("btnShare");
    EXPECT_EQ(Vantor::Toolkits::AdManager::focusAdIgoneNum, 1);
    host_.TapObject("btnRestart");
    // One click for each tap: ranking list, star, share and restart.
    EXPECT_EQ(CountPlayed(Sound().btnClick.name), 4);
    host_.Advance(0.3);
    EXPECT_FALSE(dlg->IsShowing());
}

}  // namespace
