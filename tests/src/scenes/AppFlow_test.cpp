// The app as a player opens it: the loading scene, the home screen and the way back to it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdScreen.h"
#include "src/core/JourneyInfo.h"
#include "src/core/TileGloble.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/startup/Dispatcher.h"
#include "src/toolkits/startup/GoogleUMP.h"
#include "src/ui/framework/PanelCalls.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/DlgSettings.h"
#include "src/ui/screens/UIHome.h"
#include "src/ui/screens/UIPuzzleImages.h"
#include "tests/src/toolkits/startup/support/AppHost.h"

namespace {

using app_test::AppHost;
using Tile::TileGloble;
using Vantor::Toolkits::AdManager;
using Vantor::Toolkits::Dispatcher;
using Vantor::Toolkits::GoogleUMP;

// Gives a marker for an object that is not found, so that the caller's comparison fails with a
// readable text. An object that is found must carry a Text component, since that is used
// unchecked.
std::string TextOf(AppHost& app, const char* name) {
    engine::GameObject* go = app.host().Find(name);
    return go ? go->GetComponent<engine::Text>()->text() : "<missing>";
}

TEST(AppFlow, LoadingFillsItsBarInHalfASecondThenHomeOpensAndTheAdsAreAsked) {
    AppHost app;
    app.Start();
    engine::SceneManager::LoadScene("Loading");
    EXPECT_EQ(AppHost::SceneName(), "Loading");
    app.host().Step();
    EXPECT_EQ(Dispatcher::AcceptGdprRule(), 1) << "set when the loading scene starts";
    auto* bar = app.host().Find("imgProgress")->GetComponent<engine::Image>();
    app.host().Advance(0.25);
    EXPECT_GT(bar->fillAmount(), 0.3f);
    EXPECT_LT(bar->fillAmount(), 0.8f);
    EXPECT_EQ(AppHost::SceneName(), "Loading");
    // Now 0.45 s after the first step, still short of the half second, so the ads must not have
    // started. The next 0.1 s brings it to 0.55 s, past the end, and the home scene opens.
    app.host().Advance(0.2);
    EXPECT_FALSE(AdManager::initialized());
    app.host().Advance(0.1);
    EXPECT_EQ(AppHost::SceneName(), "Home");
    EXPECT_TRUE(AdManager::initialized());
    EXPECT_TRUE(AdManager::inBannerScene()) << "the home screen asks for the banner";
    EXPECT_EQ(TileGloble::gameStatus(), Tile::GameStatus::None);
    EXPECT_NE(app.host().Find("HomeLevels"), nullptr);
}

TEST(AppFlow, AFreshInstallShowsTheJourneyRedDotLevelOneAndTheJourneyCount) {
    AppHost app;
    app.WriteJourneyTable(5);
    app.OpenApp();
    EXPECT_NE(app.host().Find("objRedPointLevels"), nullptr);
    EXPECT_EQ(TextOf(app, "txtJourneyLevel"), "1");
    EXPECT_EQ(TextOf(app, "txtPuzzleCount"), "1@5");
    // The badge's font draws the separator as a slash.
    const engine::DrawList& drawn = app.host().drawList();
    // The Text component keeps the @, so the swap shows in the draw list alone; each drawn text is
    // looked at, and none may still read 1@5.
    bool slash = false;
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NE(drawn[i].text, "1@5");
        slash = slash || drawn[i].text == "1/5";
    }
    EXPECT_TRUE(slash);
    EXPECT_EQ(TextOf(app, "txtBestScore"), "0");
}

TEST(AppFlow, HomeTextsFollowTheJourneyRecordAndTheBestScore) {
    struct Case {
        int id, level;
        bool redDot;
        const char* count;
    };
    // The red dot needs both the first journey and its first level: journey 1 at level 4 and
    // journey 2 at level 1 show none. The count is the journey's id against the table size of 3,
    // whatever the level.
    for (const Case& c : {Case{1, 1, true, "1@3"}, Case{1, 4, false, "1@3"},
                          Case{2, 1, false, "2@3"}, Case{3, 12, false, "3@3"}}) {
        SCOPED_TRACE(c.count + std::to_string(c.level));
        AppHost app;
        app.WriteJourneyTable(3);
        app.Start();
        // Set between Start and loading the scene, so the home screen finds these records when it
        // is built.
        TileGloble::journeyInfo = Tile::JourneyInfo(c.id);
        TileGloble::journeyInfo->Level = c.level;
        TileGloble::PlayerData().BestScore = 4321;
        engine::SceneManager::LoadScene("Loading");
        app.host().Advance(1.0);
        EXPECT_EQ(app.host().Find("objRedPointLevels") != nullptr, c.redDot);
        EXPECT_EQ(TextOf(app, "txtJourneyLevel"), std::to_string(c.level));
        EXPECT_EQ(TextOf(app, "txtPuzzleCount"), c.count);
        EXPECT_EQ(TextOf(app, "txtBestScore"), "4321");
    }
}

// Every scene, and the game's dialogs, check their wiring once built and name each reference they
// lack; the screens use those references unguarded, so one that lacks a reference shows here.
TEST(AppFlow, EveryAppSceneIsBuiltWithAllItsReferences) {
    AppHost app;
    app.OpenApp();
    ASSERT_EQ(AppHost::SceneName(), "Home");
    // With 3 the tutorial counts as done, so the start button leads to a classic game; a lower
    // index would begin with the tutorial's boards.
    TileGloble::PlayerData().GuideIndex = 3;
    app.host().TapObject("btnStart");
    app.host().Step();
    ASSERT_EQ(AppHost::SceneName(), "Game");
    app.host().Advance(1);
    // Loading by name builds each dialog, so its wiring check has logged by the time the log is
    // searched below.
    for (const char* dialog :
         {"DlgRevive", "DlgGetProp", "UIGameOver", "UIBestScore", "DlgJourneyEnd",
          "DlgJourneyFailed", "DlgJourneyFinish", "DlgSettings", "DlgMoreSettings", "DlgGMTools",
          "DlgRecords", "PageLevels", "UIPuzzleImages"})
        EXPECT_NE(Tile::PanelCalls::Load(dialog), nullptr) << dialog;
    // The gallery makes its pictures when it first opens.
    Tile::PanelCalls::Show("UIPuzzleImages");
    app.host().Advance(1);
    // The log is not cleared at any point in this test, so the search covers the scenes and the
    // dialogs built since the app was opened.
    EXPECT_FALSE(app.log().Contains("missing reference"));
    EXPECT_FALSE(app.log().Contains(engine::LogLevel::Error, "[Check]"));
}

TEST(AppFlow, TheClassicButtonStartsAGameAndHomeComesBackFromTheSettings) {
    AppHost app;
    app.OpenApp();
    TileGloble::PlayerData().GuideIndex = 3;
    app.host().TapObject("btnStart");
    app.host().Step();
    EXPECT_EQ(AppHost::SceneName(), "Game");
    EXPECT_EQ(TileGloble::gameMode(), Tile::GameMode::Classic);
    app.host().Advance(2);
    app.host().TapObject("btnSet");
    app.host().Advance(0.5);
    app.host().TapObject("btnHome");
    app.host().Step();
    EXPECT_EQ(AppHost::SceneName(), "Home");
    EXPECT_TRUE(TileGloble::fromBack);
}

// The phone's back button closes the topmost dialog through its close button; on the home
// screen with no dialog it does nothing at all.
TEST(AppFlow, TheBackButtonClosesTheTopDialogAndIsIgnoredOnTheBareHomeScreen) {
    AppHost app;
    app.OpenApp();
    // The empty text is contained in every line, so this counts the whole log; an unchanged count
    // shows that the press logged nothing.
    const size_t lines = app.log().Count("");
    engine::Input::FeedBackButton();
    app.host().Step();
    EXPECT_EQ(AppHost::SceneName(), "Home");
    EXPECT_EQ(app.log().Count(""), lines);
    EXPECT_TRUE(UIFrame::UISystem::Instance()->Panels().size() <= 1);

    TileGloble::PlayerData().GuideIndex = 3;
    app.host().TapObject("btnStart");
    app.host().Advance(2);
    app.host().TapObject("btnSet");
    app.host().Advance(0.5);
    // The pointer is used again after the dialog has closed, so the panel must be hidden then and
    // not destroyed.
    auto* settings = UIFrame::UISystem::Instance()->FindUI<Tile::UI::DlgSettings>();
    ASSERT_NE(settings, nullptr);
    // Inside the settings this opens a second dialog on top, giving the back button two layers to
    // take off, one per press.
    app.host().TapObject("btnMore");
    app.host().Advance(0.5);
    engine::Input::FeedBackButton();
    app.host().Advance(0.5);
    EXPECT_EQ(app.host().Find("DlgMoreSettings(Clone)"), nullptr);
    EXPECT_TRUE(settings->IsShowing()) << "only the topmost dialog closes";
    engine::Input::FeedBackButton();
    app.host().Advance(0.5);
    EXPECT_FALSE(settings->IsShowing());
    EXPECT_EQ(AppHost::SceneName(), "Game");
}

// Back leaves what is on top wherever it is: the pictures gallery, the end screens of both
// modes and a full-screen ad once it may be closed.
TEST(AppFlow, TheBackButtonLeavesTheGalleryTheEndScreensAndAnAd) {
    AppHost app;
    app.OpenApp();
    // Feeds one press and lets the given time run, 0.6 s unless told otherwise, so the panel or
    // scene has changed before the checks.
    auto back = [&app](double wait = 0.6) {
        engine::Input::FeedBackButton();
        app.host().Advance(wait);
    };
    auto* ui = UIFrame::UISystem::Instance();
    app.host().TapObject("btnMore");  // the gallery
    app.host().Advance(0.6);
    ASSERT_TRUE(ui->CheckUIShow<Tile::UI::UIPuzzleImages>());
    back();
    EXPECT_FALSE(ui->CheckUIShow<Tile::UI::UIPuzzleImages>());
    EXPECT_EQ(AppHost::SceneName(), "Home");

    // A full-screen ad takes back for itself: ignored during its countdown, then it closes.
    bool closed = false;
    adsim::AdShow show;
    // The first press comes at the start of the one-second countdown and is ignored. The 0.2 s and
    // 1.0 s that follow add up to 1.2 s, past the countdown, so the second press closes the ad and
    // sets closed.
    show.duration = 1;
    ASSERT_TRUE(adsim::AdScreen::Present(show, {nullptr, nullptr, [&closed] { closed = true; }}));
    back(0.2);
    EXPECT_TRUE(adsim::AdScreen::Showing());
    app.host().Advance(1.0);
    back(0.2);
    EXPECT_FALSE(adsim::AdScreen::Showing());
    EXPECT_TRUE(closed);
    EXPECT_EQ(AppHost::SceneName(), "Home");

    for (const char* screen : {"UIGameOver", "UIBestScore", "DlgJourneyFailed"}) {
        SCOPED_TRACE(screen);
        TileGloble::PlayerData().GuideIndex = 3;
        // Each pass begins on the home screen, where the one before ended, and opens the game
        // scene afresh for the next end screen.
        TileGloble::StartClassic();
        app.host().Advance(2.0);
        ASSERT_EQ(AppHost::SceneName(), "Game");
        Tile::PanelCalls::Show(screen);
        app.host().Advance(2.5);  // the end screens count the score up before they offer home
        back(0.3);
        EXPECT_EQ(AppHost::SceneName(), "Home");
    }
}

TEST(AppFlow, TheConsentFormIsShownAfterLoadingAndOncePerHomeScene) {
    AppHost app;
    app.Start();
    engine::SceneManager::LoadScene("Loading");
    app.host().Step();
    ASSERT_NE(GoogleUMP::instance(), nullptr);
    EXPECT_TRUE(app.log().Contains("[GoogleUMP] Start..."));
    // needShow serves as the probe for the whole test: it is raised by hand, and finding it
    // lowered means the form was asked for in between.
    GoogleUMP::instance()->SetneedShow(true);
    app.host().Advance(1.0);
    EXPECT_FALSE(GoogleUMP::instance()->needShow()) << "\"first_flow\" after the progress";
    ASSERT_EQ(AppHost::SceneName(), "Home");

    GoogleUMP::instance()->SetneedShow(true);
    GoogleUMP::onLoaded.Invoke();
    EXPECT_FALSE(GoogleUMP::instance()->needShow()) << "\"home\" when the information loads";
    // Raised again without a new home scene: this second notice goes unanswered, so the flag stays
    // up.
    GoogleUMP::instance()->SetneedShow(true);
    GoogleUMP::onLoaded.Invoke();
    EXPECT_TRUE(GoogleUMP::instance()->needShow()) << "the home scene asked once";
    // A new home scene subscribes again.
    TileGloble::BackHome();
    app.host().Step();
    // The flag is still raised from the unanswered notice above, so it needs no new raise before
    // this check.
    GoogleUMP::onLoaded.Invoke();
    EXPECT_FALSE(GoogleUMP::instance()->needShow());
}

}  // namespace
