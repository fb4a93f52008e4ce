// The dialogs around the game: settings, further settings, test tools, privacy and records.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "sdk/analyticsjournal/AnalyticsJournal.h"
#include "src/core/JourneyInfo.h"
#include "src/core/PropManager.h"
#include "src/core/TileGame.h"
#include "src/core/TileGloble.h"
#include "src/data/LevelData.h"
#include "src/media/AudioManager.h"
#include "src/media/FpsShow.h"
#include "src/scenes/SettingsDialogTemplates.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/toolkits/share/ShareManager.h"
#include "src/toolkits/startup/Dispatcher.h"
#include "src/toolkits/startup/SDKConst.h"
#include "src/ui/framework/PanelCalls.h"
#include "src/ui/framework/UIOnOffButton.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/AndroidHelper.h"
#include "src/ui/screens/DlgGMTools.h"
#include "src/ui/screens/DlgMoreSettings.h"
#include "src/ui/screens/DlgPrivacy.h"
#include "src/ui/screens/DlgRecords.h"
#include "src/ui/screens/DlgSettings.h"
#include "src/ui/screens/UIToast.h"
#include "tests/src/toolkits/startup/support/AppHost.h"

namespace {

using app_test::AppHost;
using FrameWork::AudioManager;
using Tile::TileGloble;
using UIFrame::UISystem;

// A classic game past the tutorial, opened from the home screen.
class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override { OpenGame(); }
    // Kept apart from SetUp so that a test can call it a second time to act out a restart of the
    // app.
    void OpenGame() {
        app_.OpenApp();
        // Must be set after the app has opened and before btnStart is tapped, or the game would
        // begin with the tutorial in the way.
        TileGloble::PlayerData().GuideIndex = 3;
        host().TapObject("btnStart");
        host().Advance(2);
    }
    engine::TestHost& host() { return app_.host(); }
    // The default half second lets a dialog finish opening or closing before the next check. Tests
    // pass a shorter time where the effect is immediate and a longer one where a scene has to
    // reload.
    void Tap(const char* name, double settle = 0.5) {
        host().TapObject(name);
        host().Advance(settle);
    }
    // A panel stays findable after it has been hidden, so being found is not enough. Null covers
    // both a panel that was never loaded and one that is hidden.
    template <class T>
    T* Showing() {
        T* panel = UISystem::Instance()->FindUI<T>();
        return panel && panel->IsShowing() ? panel : nullptr;
    }
    // A missing object gives a readable text, so the comparison fails with a clear message instead
    // of a crash. An object that is found must carry a Text component.
    std::string TextOf(const char* name) {
        engine::GameObject* go = host().Find(name);
        return go ? go->GetComponent<engine::Text>()->text() : "<missing>";
    }
    AppHost app_;
};

TEST_F(DialogsTest, SoundAndMusicSwitchesWriteThroughAndSurviveARestart) {
    Tap("btnSet");
    auto* settings = Showing<Tile::UI::DlgSettings>();
    ASSERT_NE(settings, nullptr);
    // The starting values are read, not assumed, and later checks are made against their
    // opposites, so the test holds whatever the defaults are.
    const bool sound = AudioManager::Instance()->AudioEnabled();
    const bool music = AudioManager::Instance()->BgmEnabled();
    EXPECT_EQ(settings->onOffSound->IsOn(), sound);
    EXPECT_EQ(settings->onOffBGM->IsOn(), music);
    Tap("onOffSound");
    Tap("onOffBGM");
    EXPECT_EQ(AudioManager::Instance()->AudioEnabled(), !sound);
    EXPECT_EQ(AudioManager::Instance()->BgmEnabled(), !music);

    OpenGame();  // a fresh process on the same data folder
    EXPECT_EQ(AudioManager::Instance()->AudioEnabled(), !sound);
    EXPECT_EQ(AudioManager::Instance()->BgmEnabled(), !music);
    Tap("btnSet");
    // The audio manager was checked above. This checks that a newly built dialog takes its
    // switches from the restored values as well.
    EXPECT_EQ(Showing<Tile::UI::DlgSettings>()->onOffSound->IsOn(), !sound);
    EXPECT_EQ(Showing<Tile::UI::DlgSettings>()->onOffBGM->IsOn(), !music);
}

TEST_F(DialogsTest, TheDebugSwitchDecidesWhatMoreOpens) {
    // The third pass returns to false to prove that the setting is read at each tap on btnMore and
    // not remembered from the first.
    for (bool debug : {false, true, false}) {
        SCOPED_TRACE(debug);
        Vantor::Toolkits::AppSettings::Instance().debugEnabled = debug;
        Tap("btnSet");
        Tap("btnMore");
        EXPECT_EQ(Showing<Tile::UI::DlgGMTools>() != nullptr, debug);
        EXPECT_EQ(Showing<Tile::UI::DlgMoreSettings>() != nullptr, !debug);
        Tap("btnClose");  // the one on top
        Tap("btnClose");
        // Both dialogs have to be gone here, since the next pass taps btnSet in the game
        // underneath.
        EXPECT_EQ(Showing<Tile::UI::DlgSettings>(), nullptr);
    }
}

TEST_F(DialogsTest, TheHomeRedDotShowsInClassicPlayWhileTheJourneyIsUntouched) {
    Tap("btnSet");
    // Find returns null for an object that is switched off, so in this test it tells whether the
    // dot is visible.
    EXPECT_NE(host().Find("objRedDotHome"), nullptr) << "no journey record";
    Tap("btnClose");
    TileGloble::journeyInfo = Tile::JourneyInfo(1);
    // Journey 1 at level 1 counts as untouched. One level further is enough to take the dot away.
    TileGloble::journeyInfo->Level = 2;
    Tap("btnSet");
    EXPECT_EQ(host().Find("objRedDotHome"), nullptr) << "the journey has moved on";
    Tap("btnClose");

    // In journey play it never shows, even at journey 1, level 1.
    Tile::JourneyInfo journey(1);
    // One level with a target score is all that StartJourney needs here. The record has to be
    // stored in the static before that call.
    journey.GroupLevels.Levels = {Tile::LevelData{}};
    journey.GroupLevels.Levels[0].Target.Score = 500;
    TileGloble::journeyInfo = journey;
    TileGloble::StartJourney();
    host().Advance(2);
    Tap("btnSet");
    // Without this check a dialog that failed to open would also have no dot, and the next line
    // would pass for the wrong reason.
    ASSERT_NE(Showing<Tile::UI::DlgSettings>(), nullptr);
    EXPECT_EQ(host().Find("objRedDotHome"), nullptr);
}

TEST_F(DialogsTest, ReplayRestartsTheGameAndHomeLeavesIt) {
    // A score other than 0 is needed, or the reset could not be told from a game that was never
    // restarted.
    TileGloble::SetNowScore(120);
    Tap("btnSet");
    // Replay gets two seconds because the game starts over, and the scene must still be Game at
    // the end of it.
    Tap("btnReplay", 2);
    EXPECT_EQ(Showing<Tile::UI::DlgSettings>(), nullptr);
    EXPECT_EQ(TileGloble::NowScore(), 0);
    EXPECT_EQ(AppHost::SceneName(), "Game");
    Tap("btnSet");
    Tap("btnHome", 0.1);
    EXPECT_EQ(AppHost::SceneName(), "Home");
}

TEST_F(DialogsTest, MoreSettingsShowTheVersionOpenTheAddressesAndShare) {
    // This program exits with success and opens nothing, so links count as opened on a machine
    // without a browser.
    engine::Application::SetUrlOpener("/bin/true");
    Tap("btnSet");
    Tap("btnMore");
    EXPECT_EQ(TextOf("txtVersion"), "Version: " + engine::Application::Version());
    const auto& settings = Vantor::Toolkits::AppSettings::Instance();
    struct Case {
        const char* button;
        std::string url;
    };
    // The expected addresses come from the same settings the dialog uses. What is tested is that
    // each button is tied to the right one, and the log line stands in for the browser.
    for (const Case& c : {Case{"btnContactUs", settings.storePageURL},
                          Case{"btnTermsOfService", settings.termsOfServiceURL},
                          Case{"btnPrivacyPolicy", settings.privacyPolicyURL},
                          Case{"btnAboutUs", settings.makerSiteURL}}) {
        SCOPED_TRACE(c.button);
        Tap(c.button, 0.05);
        EXPECT_TRUE(app_.log().Contains("[Application] OpenURL: " + c.url));
    }
    // Headless, the share is recorded in the journal: one of the three texts with the store
    // page, under "Classic Tilevo".
    Tap("btnShare", 0.05);
    std::vector<nlohmann::ordered_json> shares;
    // The journal also holds entries from other sinks. A line without the key yields "" and is
    // skipped, so the size check below counts shares alone.
    for (auto& line : analyticsjournal::AnalyticsJournal::ReadAll())
        if (line.value("sink", "") == "nativeshare") shares.push_back(line);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["title"], "Classic Tilevo");
    const std::string text = shares[0]["text"];
    EXPECT_TRUE(text.ends_with(settings.storePageURL)) << text;
    // The shared text is one phrase followed directly by the store address. Cutting the address
    // off the end leaves the phrase, which must match one of the known texts exactly. Which one is
    // picked is left open.
    const std::string said = text.substr(0, text.size() - settings.storePageURL.size());
    EXPECT_NE(std::find(std::begin(FrameWork::ShareManager::kShareTexts),
                        std::end(FrameWork::ShareManager::kShareTexts), said),
              std::end(FrameWork::ShareManager::kShareTexts))
        << said;
}

TEST_F(DialogsTest, TestToolsShowAndSetTheDragControllerAndMoveTheJourney) {
    // Needed before btnMore is tapped, because with the switch off that button opens the ordinary
    // settings instead.
    Vantor::Toolkits::AppSettings::Instance().debugEnabled = true;
    Tile::TileGame& game = *Tile::TileGame::Instance();
    // Set before the tools open, to prove that they show the game's current values and not values
    // of their own.
    game.dragScale = 1.25f;
    game.strengthenDrop = true;
    Tap("btnSet");
    Tap("btnMore");
    auto* tools = Showing<Tile::UI::DlgGMTools>();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(TextOf("txtDropScale"), "1.25");
    EXPECT_FLOAT_EQ(tools->sliderDropScale->value(), 1.25f);
    EXPECT_TRUE(tools->onOffDropEx->IsOn());

    // Moving the slider writes to the game at once, with no confirm step. The label keeps two
    // decimals, so 1.5 reads "1.50".
    tools->sliderDropScale->SetValue(1.5f);
    EXPECT_FLOAT_EQ(game.dragScale, 1.5f);
    EXPECT_EQ(TextOf("txtDropScale"), "1.50");
    Tap("onOffDropEx");
    EXPECT_FALSE(game.strengthenDrop);

    const auto journeyFile = app_.Data() / TileGloble::kJourneyFile;
    // The journey buttons change the record in memory only. The file may or may not exist at this
    // point, so its state is noted here and compared after both taps.
    const bool savedBefore = std::filesystem::exists(journeyFile);
    Tap("btnJourneyLastLv", 0.05);
    ASSERT_TRUE(TileGloble::journeyInfo.has_value());
    EXPECT_EQ(TileGloble::journeyInfo->Id, 1);
    EXPECT_EQ(TileGloble::journeyInfo->Level, 96);
    // Set by hand so that the reset has a finished flag to clear as well as a level.
    TileGloble::journeyInfo->IsFinishAll = true;
    Tap("btnJourneyReset", 0.05);
    EXPECT_EQ(TileGloble::journeyInfo->Level, 1);
    EXPECT_FALSE(TileGloble::journeyInfo->IsFinishAll);
    EXPECT_EQ(std::filesystem::exists(journeyFile), savedBefore) << "not saved here";

    EXPECT_FALSE(FrameWork::FpsShow::IsShown());
    Tap("onOffFps");
    EXPECT_TRUE(FrameWork::FpsShow::IsShown());
}

TEST_F(DialogsTest, TheTrophyOpensTheRecordsFromWhatThePlayerAlreadyHas) {
    // The three counts differ from one another, so a label wired to the wrong one would be
    // noticed. They are set before the dialog opens, since it fills its texts from them.
    TileGloble::PlayerData().BestScore = 2450;
    TileGloble::PlayerData().ClassicCount = 17;
    Vantor::Toolkits::AnalyticsHelper::allPlayCount = 23;
    Tile::JourneyInfo journey(3);
    journey.IsFinishAll = true;
    TileGloble::journeyInfo = journey;
    Tap("btnTop");
    ASSERT_NE(Showing<Tile::UI::DlgRecords>(), nullptr);
    EXPECT_EQ(TextOf("txtBestScore"), "2450");
    EXPECT_EQ(TextOf("txtClassicGames"), "17");
    EXPECT_EQ(TextOf("txtAllGames"), "23");
    // A first day: no day follows another yet, and the player counts it as one.
    ASSERT_EQ(Vantor::Toolkits::AnalyticsHelper::continuousLoginDays(), 0);
    EXPECT_EQ(TextOf("txtDaysInRow"), "1");
    // A finished journey counts itself and those before it, so journey 3 gives 3. Unfinished, it
    // counts those before it, 3 - 1 = 2. Without a record the answer is 0.
    EXPECT_EQ(TextOf("txtJourneysDone"), "3");
    journey.IsFinishAll = false;
    TileGloble::journeyInfo = journey;
    // Calls the calculation directly, because the open dialog keeps the texts it was given when it
    // was shown.
    EXPECT_EQ(Tile::UI::DlgRecords::JourneysFinished(), 2);
    TileGloble::journeyInfo.reset();
    EXPECT_EQ(Tile::UI::DlgRecords::JourneysFinished(), 0);
}

// Every button on the end screen and the undo button act: the trophy shows the records, the
// star opens the store page (a toast when no link can be opened), undo with none left says how
// to get one; home's best-score card shows the records too.
TEST_F(DialogsTest, ButtonsThatLookTappableDoSomething) {
    // A fresh game holds no undo, so the tap has nothing to spend and raises the toast.
    Tap("btnRevoke", 0.1);
    ASSERT_NE(Tile::UI::UIToast::instance(), nullptr);
    EXPECT_EQ(Tile::UI::UIToast::instance()->text(), Tile::PropManager::kNoUndoText);

    // Shown by name so that no game has to be played to its end. The wait lets the screen finish
    // appearing before its buttons are tapped.
    Tile::PanelCalls::Show("UIGameOver");
    host().Advance(2.5);
    Tap("btnRankingList");
    ASSERT_NE(Showing<Tile::UI::DlgRecords>(), nullptr);
    // The records lie over the end screen and have to be closed before the star beneath can be
    // tapped.
    Tap("btnClose");
    EXPECT_EQ(Showing<Tile::UI::DlgRecords>(), nullptr);

    engine::Application::SetUrlOpener("/bin/true");
    Tap("btnGiveStar", 0.05);
    EXPECT_TRUE(
        app_.log().Contains("[Application] OpenURL: " + Vantor::Toolkits::SDKConst::GetGameUrl()));
    // A path that does not exist makes opening fail. The toast last held the undo text, so finding
    // the link text proves that this tap set it.
    engine::Application::SetUrlOpener("/nonexistent/opener");
    Tap("btnGiveStar", 0.05);
    EXPECT_EQ(Tile::UI::UIToast::instance()->text(), FrameWork::AndroidHelper::kLinkFailedText);

    Tap("btnHome");
    ASSERT_EQ(AppHost::SceneName(), "Home");
    Tap("objBestScore");
    EXPECT_NE(Showing<Tile::UI::DlgRecords>(), nullptr);
}

TEST_F(DialogsTest, PrivacyAcceptRecordsTheRuleAndTheCallbackRunsOnce) {
    // The dialog gets a canvas of its own and is built directly, apart from the panels that are
    // opened by name. The builder's flag decides whether it starts visible.
    engine::Canvas* canvas = engine::Canvas::CreateRoot("PrivacyCanvas", 50);
    Tile::UI::DlgPrivacy* privacy = Tile::Scenes::BuildDlgPrivacy(canvas->gameObject(), false);
    host().Step();
    // The rule is static, so it is put back to 0 first. The 1 read later can then only come from
    // the tap.
    Vantor::Toolkits::Dispatcher::SetAcceptGdprRule(0);
    int calls = 0;
    privacy->Show([&] { ++calls; });
    host().Advance(0.5);
    Tap("btnAeree");
    EXPECT_EQ(Vantor::Toolkits::Dispatcher::AcceptGdprRule(), 1);
    EXPECT_EQ(calls, 1);
    // The callback already ran on the accept tap. A further Hide must not run it again, and
    // neither may a Show without a callback followed by a Hide.
    privacy->Hide();
    EXPECT_EQ(calls, 1) << "the callback is forgotten once run";
    privacy->Show();
    privacy->Hide();
    EXPECT_EQ(calls, 1);
    // The layout decides the first visibility.
    Tile::UI::DlgPrivacy* shown = Tile::Scenes::BuildDlgPrivacy(canvas->gameObject(), true);
    // Show is not called on this second dialog, so the flag passed to the builder is the only
    // thing that can have made it visible.
    host().Step();
    EXPECT_TRUE(shown->IsShowing());
}

}  // namespace
