// The journey on the home screen: the carousel as the app opens it, the levels button, and the
// way home from a finished journey.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/JourneyInfo.h"
#include "src/core/TileGloble.h"
#include "src/persistence/SaveHelper.h"
#include "src/ui/framework/UIScrollPages.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/UIHomeLevels.h"
#include "src/ui/screens/UILevel_Item.h"
#include "src/ui/screens/UILevelsPuzzle.h"
#include "src/ui/screens/UIPuzzleImages.h"
#include "tests/src/toolkits/startup/support/AppHost.h"

namespace {

using app_test::AppHost;
using Tile::TileGloble;
using Tile::UI::UIHomeLevels;

UIHomeLevels& Carousel(AppHost& app) {
    engine::GameObject* go = app.host().Find("UIHomeLevels");
    EXPECT_NE(go, nullptr);
    return *go->GetComponent<UIHomeLevels>();
}

// Journey id's record after its last level was won.
Tile::JourneyInfo Finished(int id) {
    Tile::JourneyInfo done(id);
    TileGloble::ReloadGroupLevels(done);
    done.Level = done.GroupLevels.Count();
    done.IsFinishAll = true;
    return done;
}

std::string TextOf(AppHost& app, const char* name) {
    engine::GameObject* go = app.host().Find(name);
    return go ? go->GetComponent<engine::Text>()->text() : "<missing>";
}

// Back from the last level's end dialog (showJourney set, the journey finished): half a second
// after the home screen starts the carousel turns to the next picture, the gallery button gets
// its red dot and the hub enters the next journey; as the turn ends the new first cell pops in.
TEST(HomeJourney, ReturningFromAFinishedJourneyMovesOnToTheNextPicture) {
    AppHost app;
    app.Start();
    TileGloble::journeyInfo = Finished(1);
    TileGloble::showJourney = true;
    engine::SceneManager::LoadScene("Home");
    app.host().Step();
    UIHomeLevels& carousel = Carousel(app);
    EXPECT_FALSE(TileGloble::showJourney) << "consumed by the home screen's start";
    EXPECT_EQ(carousel.nowPuzzleIndex(), 0);

    app.host().Advance(0.45);
    EXPECT_EQ(carousel.nowPuzzleIndex(), 0);
    EXPECT_EQ(TileGloble::journeyInfo->Id, 1);
    app.host().Advance(0.1);
    EXPECT_EQ(carousel.nowPuzzleIndex(), 1);
    EXPECT_TRUE(carousel.objMoreRedDot->activeSelf());
    EXPECT_EQ(TileGloble::journeyInfo->Id, 2);
    EXPECT_EQ(TileGloble::journeyInfo->Level, 1);
    EXPECT_EQ(TextOf(app, "txtPuzzleCount"), "2@6");

    Tile::UI::UILevel_Item* first = carousel.lstLevelsPuzzles[1]->lstViewItems[0];
    EXPECT_FALSE(first->imgColor->gameObject().activeSelf());
    app.host().Advance(0.5);  // the turn
    EXPECT_EQ(carousel.uiScrollPages->nowShowPageIndex(), 1);
    ASSERT_TRUE(first->imgColor->gameObject().activeSelf());
    EXPECT_LT(first->imgColor->transform().localScale().x, 1);
    app.host().Advance(0.3);
    EXPECT_NEAR(first->imgColor->transform().localScale().x, 1, 1e-4);
}

TEST(HomeJourney, AnOpenJourneyStaysWhereItIs) {
    AppHost app;
    app.Start();
    Tile::JourneyInfo open(3);
    open.Level = 5;
    TileGloble::journeyInfo = open;
    TileGloble::showJourney = true;
    engine::SceneManager::LoadScene("Home");
    app.host().Advance(1.5);
    EXPECT_EQ(Carousel(app).nowPuzzleIndex(), 0);
    EXPECT_EQ(TileGloble::journeyInfo->Id, 3);
    EXPECT_FALSE(Carousel(app).objMoreRedDot->activeSelf());
}

// A record of a journey the table does not have (here 99 of 6) takes the last journey, says
// so, and its button plays again.
TEST(HomeJourney, AStoredJourneyBeyondTheTableIsClampedToTheLastOne) {
    AppHost app;
    app.OpenApp([] {
        Tile::JourneyInfo stored(99);
        stored.Level = 3;
        FrameWork::SaveHelper::Save(stored, TileGloble::kJourneyFile, false);
    });
    ASSERT_TRUE(TileGloble::journeyInfo);
    EXPECT_EQ(TileGloble::journeyInfo->Id, 6);
    EXPECT_EQ(TileGloble::journeyInfo->Level, 3);
    EXPECT_TRUE(app.log().Contains(engine::LogLevel::Warning,
                                   "journey 99 is not in the journey table; using journey 6"));
    EXPECT_EQ(TextOf(app, "txtPuzzleCount"), "6@6");
    app.host().TapObject("btnLevels");
    app.host().Advance(0.2);
    EXPECT_EQ(AppHost::SceneName(), "Game");
    ASSERT_TRUE(TileGloble::nowLevel);
}

// The last level of the last journey won: home says every picture is complete, and the button
// opens the gallery instead of playing that level again.
TEST(HomeJourney, AfterTheLastJourneyHomeSaysAllIsCompleteAndOpensTheGallery) {
    AppHost app;
    app.Start();
    TileGloble::journeyInfo = Finished(6);
    engine::SceneManager::LoadScene("Home");
    app.host().Advance(1.0);
    EXPECT_NE(app.host().Find("objAllComplete"), nullptr);
    EXPECT_EQ(app.host().Find("txtJourneyLevel"), nullptr);
    app.host().TapObject("btnLevels");
    app.host().Advance(0.5);
    EXPECT_EQ(AppHost::SceneName(), "Home");
    EXPECT_TRUE(UIFrame::UISystem::Instance()->CheckUIShow<Tile::UI::UIPuzzleImages>());

    // One level short of the end, the button still plays.
    TileGloble::journeyInfo->IsFinishAll = false;
    engine::SceneManager::LoadScene("Home");
    app.host().Advance(1.0);
    EXPECT_EQ(app.host().Find("objAllComplete"), nullptr);
    EXPECT_NE(app.host().Find("txtJourneyLevel"), nullptr);
}

// A fresh install: the carousel makes journey 1's record, and the levels button plays its
// first level.
TEST(HomeJourney, TheLevelsButtonStartsTheCurrentLevel) {
    AppHost app;
    app.OpenApp();
    ASSERT_TRUE(TileGloble::journeyInfo);
    EXPECT_EQ(TileGloble::journeyInfo->Id, 1);
    app.host().TapObject("btnLevels");
    app.host().Advance(0.2);
    EXPECT_EQ(AppHost::SceneName(), "Game");
    EXPECT_EQ(TileGloble::gameMode(), Tile::GameMode::Journey);
    ASSERT_TRUE(TileGloble::nowLevel);
    EXPECT_EQ(TileGloble::nowLevel->Id, 1);
}

}  // namespace
