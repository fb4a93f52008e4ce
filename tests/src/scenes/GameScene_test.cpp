#include "src/scenes/GameScene.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/NullAudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/TestHost.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/ads/AdSimulator.h"
#include "src/core/BgGradient.h"
#include "src/core/BoardEffects.h"
#include "src/core/GuideManager.h"
#include "src/core/JourneyInfo.h"
#include "src/core/PropManager.h"
#include "src/core/TileBlock.h"
#include "src/core/TileBoard.h"
#include "src/core/TileGame.h"
#include "src/core/TileGloble.h"
#include "src/core/TileShape.h"
#include "src/core/TileShapeBlock.h"
#include "src/core/TileShapes.h"
#include "src/data/CloudConfig.h"
#include "src/logic/BoardData.h"
#include "src/scenes/AppScenes.h"
#include "src/script/GameHost.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/ui/framework/PanelCalls.h"
#include "src/ui/framework/UISystem.h"
#include "src/ui/screens/DlgRevive.h"
#include "src/ui/screens/UIBestScore.h"
#include "src/ui/screens/UIGameOver.h"
#include "src/ui/screens/UIToast.h"

namespace {

using Tile::GameStatus;
using Tile::TileGloble;

// A classic game on the headless host, past the tutorial, with the board and tray under the
// test's control.
class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<Tile::Script::GameHost>(
            Tile::Script::GameHostOptions{std::nullopt, 5, &Tile::Scenes::RegisterAppScenes, {}});
        TileGloble::PlayerData().GuideIndex = 3;
    }
    void StartClassic() {
        TileGloble::StartClassic();
        // The sweep plays 1.7 s before the first offer.
        host().Advance(2.0);
        ASSERT_EQ(TileGloble::gameStatus(), GameStatus::Playing);
    }
    engine::TestHost& host() { return game_->host(); }
    Tile::TileBoard& board() { return *Tile::TileBoard::Instance(); }
    Tile::TileShapes& tray() { return *Tile::TileShapes::Instance(); }

    // Rows top first; '.' empty, digits colours.
    void Board(const std::vector<std::string>& rows) {
        Tile::Logic::BoardData data(8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
                data.Data(x, y) = static_cast<uint8_t>(c == '.' ? 0 : c - '0');
            }
        board().FillBoard(data);
    }
    // A new offer pops in over 0.32 s before it can be touched.
    void Tray(std::vector<int> ids) {
        tray().SetShapes(ids);
        host().Advance(0.4);
    }
    // A finger takes slot's shape, waits for the pick-up scale, and moves straight to where the
    // shape's first cell lies over (x, y); two last nudges let the hit test see it settled.
    // nudge: world units between the first cell and the centre of (x, y) when it settles.
    void Drag(int slot, int x, int y, engine::Vector3 nudge = {}) {
        using engine::Camera;
        using engine::Vector2;
        Tile::TileShape* shape = tray().shapes[static_cast<size_t>(slot)];
        ASSERT_TRUE(shape->offered());
        auto& game = *Tile::TileGame::Instance();
        const Vector2 begin =
            engine::RectTransformUtility::ScreenBounds(shape->transform()).center();
        host().TouchDown(begin);
        ASSERT_EQ(game.currentShape, shape);
        host().StepFrames(16);
        const Vector2 finger = FingerOver(*shape, begin, x, y, nudge);
        for (int i = 1; i <= 8; ++i)
            host().TouchMove(begin + (finger - begin) * (static_cast<float>(i) / 8));
        host().TouchMove(finger + Vector2{0.5f, 0});
        host().TouchMove(finger);
        host().TouchUp(finger);
    }
    // Where a finger that took the picked-up shape at begin must be for the shape's first cell
    // to settle over (x, y), nudged by world units.
    engine::Vector2 FingerOver(Tile::TileShape& shape, engine::Vector2 begin, int x, int y,
                               engine::Vector3 nudge = {}) {
        auto& game = *Tile::TileGame::Instance();
        const engine::Vector3 offset = shape.firstBlockPos() - shape.transform().position();
        const engine::Vector3 place = board().GetBlock(x, y)->CenterPos() + nudge - offset;
        const engine::Vector2 screen =
            engine::Camera::WorldToScreenPoint(place - engine::Vector3{0, game.dragYOffset, 0});
        return begin + (screen - begin) * (1.0f / game.dragScale);
    }
    int Filled() const {
        int n = 0;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                n += Tile::TileBoard::Instance()->boardData->Data(x, y) != 0;
        return n;
    }

    std::unique_ptr<Tile::Script::GameHost> game_;
};

// Score changes with the frame they happened in, relative to a mark.
struct ScoreLog {
    struct Change {
        int64_t frame;
        int from;
        int to;
    };
    std::vector<Change> changes;
    engine::ScopedConnection connection =
        TileGloble::onNowScoreChange.Connect([this](int o, int n) {
            changes.push_back({engine::Time::frameCount(), o, n});
        });
};

// Rows and columns each keep two empty cells, never three in a row: nothing but one- and
// two-cell shapes fits, and a one-cell drop completes no line.
const std::vector<std::string> kDeadEnd = {".......1", "..111111", "1..11111", "11..1111",
                                           "111..111", "1111..11", "11111..1", "111111.."};

TEST_F(GameSceneTest, AClassicStartSweepsAndOffersThreeShapes) {
    StartClassic();
    EXPECT_EQ(tray().ViewShapes().size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_GT(tray().GetShapeId(k), 0);
}

TEST_F(GameSceneTest, AFiveCellMoveClearingOneLineScoresAfterTheDropAndAfterTheLineGoes) {
    StartClassic();
    Board({"2.......", "........", "........", "........", "........", "........", "........",
           "111....."});
    Tray({8, 1, 1});
    ScoreLog log;
    Drag(0, 3, 7);
    const int64_t release = engine::Time::frameCount();
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::Droping);
    host().Advance(1.5);
    ASSERT_EQ(log.changes.size(), 2u);
    // Drop animation 0.2 s; the lines go 0.1 s later and the line score follows 1 s after.
    EXPECT_EQ(log.changes[0].frame - release, 12);
    EXPECT_EQ(log.changes[0].to - log.changes[0].from, 5);
    EXPECT_EQ(log.changes[1].frame - release, 78);
    EXPECT_EQ(log.changes[1].to - log.changes[1].from, 10);
    EXPECT_EQ(TileGloble::ComboNum(), 1);
    EXPECT_EQ(Filled(), 1);
    EXPECT_EQ(tray().ViewShapes().size(), 2u);
}

// The line score grows with the lines one drop clears: 10, 30, 60, 100, 150, then 210 for six.
TEST_F(GameSceneTest, TheLineScoreFollowsTheNumberOfLinesOneDropClears) {
    struct Case {
        int shapeId;
        int cells;
        int lines;
        int lineScore;
    };
    const Case cases[] = {{1, 1, 1, 10},  {3, 2, 2, 30},  {5, 3, 3, 60},
                          {7, 4, 4, 100}, {9, 5, 5, 150}, {35, 9, 6, 210}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shapeId);
        StartClassic();
        std::vector<std::string> rows(8, "........");
        rows[0][0] = '2';  // never an all-clear
        if (c.lines == 6) {
            // Rows 5 to 7 and columns 5 to 7 each miss the 3 x 3 corner.
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if ((y >= 5) != (x >= 5)) rows[y][x] = '1';
        } else {
            for (int y = 8 - c.lines; y < 8; ++y) rows[y] = "1111111.";
        }
        Board(rows);
        Tray({c.shapeId, 0, 0});
        ScoreLog log;
        Drag(0, c.lines == 6 ? 5 : 7, c.lines == 6 ? 5 : 8 - c.lines);
        host().Advance(1.5);
        ASSERT_EQ(log.changes.size(), 2u);
        EXPECT_EQ(log.changes[0].to - log.changes[0].from, c.cells);
        EXPECT_EQ(log.changes[1].to - log.changes[1].from, c.lineScore);
        TileGloble::PlayerData().playing.Clear();
    }
}

TEST_F(GameSceneTest, AComboDoublesThenTriplesAndShakesOnTheThirdMove) {
    StartClassic();
    Board({"2.......", "........", "........", "........", "........", "111.....", "111.....",
           "111....."});
    Tray({8, 8, 8});
    ScoreLog log;
    const int rows[3] = {7, 6, 5};
    for (int k = 0; k < 3; ++k) {
        Drag(k, 3, rows[k]);
        if (k == 1) {
            EXPECT_EQ(Tile::TileGame::Instance()->lastShakeStrength(), 0);
        }
        host().Advance(1.4);
    }
    std::vector<int> gains;
    for (const auto& c : log.changes) gains.push_back(c.to - c.from);
    EXPECT_EQ(gains, (std::vector<int>{5, 10, 5, 20, 5, 30}));
    EXPECT_FLOAT_EQ(Tile::TileGame::Instance()->lastShakeStrength(), 12);
    EXPECT_EQ(TileGloble::ComboNum(), 3);
    EXPECT_EQ(TileGloble::PlayerData().playing.MaxCombo, 3);
}

TEST_F(GameSceneTest, AComboSurvivesOneRefillAndEndsAtTheSecond) {
    StartClassic();
    Board({"2.......", "........", "........", "........", "........", "........", "........",
           "1111111."});
    Tray({1, 0, 0});
    Drag(0, 7, 7);
    host().Advance(1.4);
    EXPECT_EQ(TileGloble::ComboNum(), 1);
    EXPECT_EQ(TileGloble::ComboDropNum(), 1);
    EXPECT_EQ(tray().ViewShapes().size(), 3u);
    Tray({1, 0, 0});
    Drag(0, 4, 4);
    host().Advance(0.5);
    EXPECT_EQ(TileGloble::ComboNum(), 0);
    EXPECT_EQ(TileGloble::ComboDropNum(), 0);
}

TEST_F(GameSceneTest, AnAllClearAddsThreeHundredThenTheLineScoreAndSweeps) {
    StartClassic();
    Board({"........", "........", "........", "........", "........", "........", "........",
           "1111111."});
    Tray({1, 1, 0});
    ScoreLog log;
    Drag(0, 7, 7);
    const int64_t release = engine::Time::frameCount();
    host().Advance(0.6);
    auto* corner = board().GetBlock(0, 7);
    EXPECT_EQ(corner->fillFullImage->alpha(), 0);
    host().Advance(0.3);
    EXPECT_GT(corner->fillFullImage->alpha(), 0.5f);
    host().Advance(1.0);
    ASSERT_EQ(log.changes.size(), 3u);
    const int64_t removal = release + 18;
    EXPECT_EQ(log.changes[0].to - log.changes[0].from, 1);
    EXPECT_EQ(log.changes[1].frame - removal, 21);
    EXPECT_EQ(log.changes[1].to - log.changes[1].from, 300);
    EXPECT_EQ(log.changes[2].frame - removal, 81);
    EXPECT_EQ(log.changes[2].to - log.changes[2].from, 10);
}

TEST_F(GameSceneTest, FiveDropsLeaveFourSnapshotsAndUndoRestoresThemInOrder) {
    StartClassic();
    Board({"........", "........", "........", "........", "........", "........", "........",
           "........"});
    Tray({1, 1, 1});
    std::vector<std::vector<uint8_t>> boards;
    auto snapshot = [this] {
        std::vector<uint8_t> cells;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) cells.push_back(board().boardData->Data(x, y));
        return cells;
    };
    for (int d = 0; d < 5; ++d) {
        if (tray().ViewShapes().empty() || d == 3) Tray({1, 1, 1});
        boards.push_back(snapshot());
        const int slot = tray().GetShapeId(0) ? 0 : tray().GetShapeId(1) ? 1 : 2;
        Drag(slot, d, 0);
        host().Advance(0.5);
    }
    EXPECT_EQ(TileGloble::lstSnapshot.size(), 4u);
    EXPECT_EQ(TileGloble::NowScore(), 5);
    engine::Preferences::SetInt("revoke_num", 0);
    Tile::PropManager::Instance()->AddRevokeNum(2);
    host().TapObject("btnRevoke");
    EXPECT_EQ(snapshot(), boards[4]);
    EXPECT_EQ(TileGloble::NowScore(), 4);
    EXPECT_EQ(Tile::PropManager::Instance()->revokeNum(), 1);
    host().TapObject("btnRevoke");
    EXPECT_EQ(snapshot(), boards[3]);
    EXPECT_EQ(Tile::PropManager::Instance()->revokeNum(), 0);
    // No count left: the snapshots stay.
    host().TapObject("btnRevoke");
    EXPECT_EQ(snapshot(), boards[3]);
    EXPECT_EQ(TileGloble::lstSnapshot.size(), 2u);
    Tile::PropManager::Instance()->AddRevokeNum(3);
    host().TapObject("btnRevoke");
    host().TapObject("btnRevoke");
    EXPECT_EQ(snapshot(), boards[1]);
    host().TapObject("btnRevoke");
    // Nothing left to undo: the count is kept.
    EXPECT_EQ(Tile::PropManager::Instance()->revokeNum(), 1);
}

// An undo tapped while the drop it takes back is still resolving ends that drop: no line
// score, bonus or combo lands afterwards, and the state is the snapshot's.
TEST_F(GameSceneTest, AnUndoWhileTheLineScoreIsPendingLeavesExactlyTheSnapshot) {
    struct Case {
        const char* name;
        std::string topRow;  // the rest of the board is one row short of a line
        double tapAfterLinesGo;
    };
    const Case cases[] = {
        {"line score pending", "2.......", 0.3},
        {"all-clear bonus pending", "........", 0.2},
        {"all-clear line score pending", "........", 0.6},
    };
    for (const Case& c : cases) {
        StartClassic();
        Board({c.topRow, "........", "........", "........", "........", "........", "........",
               "1111111."});
        Tray({1, 1, 0});
        TileGloble::SetNowScore(40);
        engine::Preferences::SetInt("revoke_num", 0);
        Tile::PropManager::Instance()->AddRevokeNum(1);
        Drag(0, 7, 7);
        const std::string snapshot = TileGloble::lstSnapshot.back();
        // The drop animation, then the lines go 0.1 s later.
        host().Advance(0.3);
        ASSERT_EQ(Filled(), c.topRow[0] == '2' ? 1 : 0) << c.name;
        host().Advance(c.tapAfterLinesGo);
        ASSERT_EQ(TileGloble::gameStatus(), GameStatus::Playing) << c.name;
        ScoreLog log;
        host().TapObject("btnRevoke");
        host().Advance(1.0);
        EXPECT_EQ(TileGloble::NowScore(), 40) << c.name;
        EXPECT_EQ(log.changes.size(), 1u) << c.name;  // the undo's own notice
        EXPECT_EQ(TileGloble::ComboNum(), 0) << c.name;
        EXPECT_EQ(nlohmann::json(TileGloble::PlayerData().playing).dump(), snapshot) << c.name;
        EXPECT_EQ(Filled(), c.topRow[0] == '2' ? 8 : 7) << c.name;
        EXPECT_EQ(tray().GetShapeId(0), 1) << c.name;
        EXPECT_EQ(TileGloble::gameStatus(), GameStatus::Playing) << c.name;
        TileGloble::PlayerData().playing.Clear();
    }
}

// In a combo, a two-line clear's praise word sounds 1.5 s after the lines go; an undo before
// then takes the sound back with the drop.
TEST_F(GameSceneTest, AnUndoBeforeThePraiseWordSoundsSilencesIt) {
    for (const bool undo : {false, true}) {
        engine::NullAudioSystem output;
        engine::AudioSystem::SetCurrent(&output);
        StartClassic();
        Board({"1.......", "........", "........", "........", "........", "........", "1111111.",
               "1111111."});
        Tray({3, 1, 0});
        TileGloble::SetComboNum(1);
        engine::Preferences::SetInt("revoke_num", 0);
        Tile::PropManager::Instance()->AddRevokeNum(1);
        const int before = TileGloble::NowScore();
        Drag(0, 7, 6);
        // The tap comes with the line score, when the word's sound is already waiting.
        for (int frame = 0; frame < 180 && TileGloble::NowScore() <= before + 2; ++frame)
            host().Step();
        ASSERT_GT(TileGloble::NowScore(), before + 2) << undo;
        ASSERT_EQ(Filled(), 1) << undo;
        if (undo) host().TapObject("btnRevoke");
        host().Advance(2.0);
        std::vector<std::string> played;
        for (const auto& p : output.played()) played.push_back(p.clip);
        EXPECT_EQ(std::count(played.begin(), played.end(), "word_gold"), undo ? 0 : 1) << undo;
        EXPECT_EQ(Filled(), undo ? 15 : 1) << undo;
        engine::AudioSystem::SetCurrent(nullptr);
        TileGloble::PlayerData().playing.Clear();
    }
}

TEST_F(GameSceneTest, AnUndoDuringTheNoRoomPauseKeepsTheGameGoingWithoutARevive) {
    StartClassic();
    Board(kDeadEnd);
    Tray({1, 10, 0});
    engine::Preferences::SetInt("revoke_num", 0);
    Tile::PropManager::Instance()->AddRevokeNum(1);
    Drag(0, 0, 0);
    host().Advance(0.4);
    ASSERT_TRUE(tray().objNoSpace->activeSelf());
    host().TapObject("btnRevoke");
    host().Advance(1.5);
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::Playing);
    EXPECT_EQ(UIFrame::UISystem::Instance()->FindUI<Tile::UI::DlgRevive>(), nullptr);
    EXPECT_FALSE(tray().objNoSpace->activeSelf());
    EXPECT_EQ(board().boardData->Data(0, 0), 0);
    EXPECT_EQ(tray().GetShapeId(0), 1);
    EXPECT_EQ(tray().GetShapeId(1), 10);
    // The shape taken back can be played again.
    Drag(0, 0, 0);
    host().Advance(0.4);
    EXPECT_NE(board().boardData->Data(0, 0), 0);
}

TEST_F(GameSceneTest, AnUndoMidDropIsRefusedAndKeepsItsCount) {
    StartClassic();
    Board({"2.......", "........", "........", "........", "........", "........", "........",
           "........"});
    Tray({1, 1, 0});
    engine::Preferences::SetInt("revoke_num", 0);
    Tile::PropManager::Instance()->AddRevokeNum(1);
    Drag(0, 4, 4);
    ASSERT_EQ(TileGloble::gameStatus(), GameStatus::Droping);
    host().TapObject("btnRevoke");
    EXPECT_EQ(Tile::PropManager::Instance()->revokeNum(), 1);
    host().Advance(0.5);
    EXPECT_NE(board().boardData->Data(4, 4), 0);
    EXPECT_EQ(TileGloble::NowScore(), 1);
}

// Every catalogue entry, opened by name as the screens do, gives one panel that shows, however
// often it is asked for, and it is the same panel that a request by type finds.
TEST_F(GameSceneTest, EveryCatalogueEntryOpensOneLivePanelByName) {
    StartClassic();
    auto& ui = *UIFrame::UISystem::Instance();
    ASSERT_FALSE(ui.config().UIs.empty());
    for (const UIFrame::UIInfo& entry : ui.config().UIs) {
        const std::string& name = entry.ClassName;
        const size_t before = ui.Panels().size();
        Tile::PanelCalls::Show(name);
        UIFrame::UIPanel* panel = ui.FindUI(name);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_TRUE(panel->IsShowing()) << name;
        EXPECT_EQ(panel->SortOrder(), entry.order) << name;
        Tile::PanelCalls::Show(name);
        EXPECT_EQ(Tile::PanelCalls::Load(name), panel) << name;
        EXPECT_EQ(ui.Panels().size(), before + 1) << name;
        panel->Hide();
        host().Advance(0.6);
    }
    EXPECT_EQ(ui.LoadUI<Tile::UI::DlgRevive>(), ui.FindUI("DlgRevive"));
    EXPECT_EQ(ui.LoadUI<Tile::UI::UIGameOver>(), ui.FindUI("UIGameOver"));
}

TEST_F(GameSceneTest, TheTopBarSettingsButtonOpensTheSettingsDialogAndItsCloseButtonClosesIt) {
    StartClassic();
    auto& ui = *UIFrame::UISystem::Instance();
    const size_t before = ui.Panels().size();
    for (int tap = 0; tap < 2; ++tap) {
        host().TapObject("btnSet");
        host().Advance(0.5);
        UIFrame::UIPanel* dlg = ui.FindUI("DlgSettings");
        ASSERT_NE(dlg, nullptr) << tap;
        EXPECT_TRUE(dlg->IsShowing()) << tap;
        EXPECT_EQ(ui.Panels().size(), before + 1) << tap;
        host().TapObject("btnClose");
        host().Advance(0.5);
        EXPECT_FALSE(dlg->IsShowing()) << tap;
    }
}

// One quick move and the finger stops: the shape glides on after the last move event, and the
// preview and the drop follow the drawn shape, not where it was when the finger last moved.
// The slot's panel stays with the tray: it is hidden while its shape is held and back once
// the shape has returned.
TEST_F(GameSceneTest, AHeldShapeLeavesItsSlotPanelInTheTray) {
    StartClassic();
    Tray({8, 8, 8});
    Tile::TileShape* shape = tray().shapes[1];
    ASSERT_NE(shape->objEffect, nullptr);
    EXPECT_TRUE(shape->objEffect->activeSelf());
    const engine::Vector2 begin =
        engine::RectTransformUtility::ScreenBounds(shape->transform()).center();
    host().TouchDown(begin);
    host().StepFrames(16);
    ASSERT_EQ(Tile::TileGame::Instance()->currentShape, shape);
    EXPECT_FALSE(shape->objEffect->activeSelf());
    // Lifted over the HUD, where it fits nowhere: it flies back.
    const engine::Vector2 above = begin + engine::Vector2{0, 1500};
    for (int i = 1; i <= 8; ++i)
        host().TouchMove(begin + (above - begin) * (static_cast<float>(i) / 8));
    EXPECT_FALSE(shape->objEffect->activeSelf());
    host().TouchUp(above);
    host().Advance(0.6);
    EXPECT_EQ(tray().GetShapeId(1), 8);
    EXPECT_TRUE(shape->objEffect->activeSelf());
}

TEST_F(GameSceneTest, AfterAQuickMoveThePreviewAndTheDropAreUnderTheDrawnShape) {
    StartClassic();
    Board({"........", "........", "........", "........", "........", "........", "........",
           "2......."});
    Tray({1, 1, 0});
    auto& game = *Tile::TileGame::Instance();
    Tile::TileShape& shape = *tray().shapes[0];
    const engine::Vector2 begin =
        engine::RectTransformUtility::ScreenBounds(shape.transform()).center();
    host().TouchDown(begin);
    host().StepFrames(16);
    const engine::Vector2 finger = FingerOver(shape, begin, 5, 2);
    host().TouchMove(finger);
    host().StepFrames(6);
    ASSERT_NE(game.hitBlock(), nullptr);
    EXPECT_EQ(game.hitBlock()->boardPos, (Tile::Logic::CellPos{5, 2}));
    EXPECT_TRUE(game.canDrop());
    host().TouchUp(finger);
    host().Advance(0.5);
    EXPECT_NE(board().boardData->Data(5, 2), 0);
    EXPECT_EQ(Filled(), 2);
}

// A flick from the tray: the press and the first move reach the game in one frame.
TEST_F(GameSceneTest, APressAndAMoveInOneFramePickUpTheShapeUnderThePress) {
    StartClassic();
    Tray({1, 1, 0});
    Tile::TileShape* shape = tray().shapes[0];
    const engine::Vector2 begin =
        engine::RectTransformUtility::ScreenBounds(shape->transform()).center();
    engine::Input::FeedTouchDown(0, begin);
    engine::Input::FeedTouchMove(0, begin + engine::Vector2{0, 300});
    host().Step();
    EXPECT_EQ(Tile::TileGame::Instance()->currentShape, shape);
    host().StepFrames(20);
    EXPECT_EQ(Tile::TileGame::Instance()->currentShape, shape);
    EXPECT_GT(engine::RectTransformUtility::ScreenBounds(shape->transform()).center().y,
              begin.y + 100);
}

// Held over a free cell, where a lift would drop it, the touch is taken away (a browser's
// touchcancel): the shape flies back and the board stays as it was.
TEST_F(GameSceneTest, ACancelledTouchReturnsTheShapeInsteadOfDroppingIt) {
    StartClassic();
    Tray({1, 1, 0});
    auto& game = *Tile::TileGame::Instance();
    Tile::TileShape& shape = *tray().shapes[0];
    const engine::Vector2 begin =
        engine::RectTransformUtility::ScreenBounds(shape.transform()).center();
    host().TouchDown(begin);
    host().StepFrames(16);
    host().TouchMove(FingerOver(shape, begin, 3, 3));
    host().StepFrames(6);
    ASSERT_TRUE(game.canDrop());
    engine::Input::FeedTouchCancel(0);
    host().Advance(0.6);
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(tray().GetShapeId(0), 1);
    EXPECT_EQ(game.currentShape, nullptr);
    EXPECT_EQ(Tile::TileGloble::gameStatus(), Tile::GameStatus::Playing);
}

TEST_F(GameSceneTest, TheStartChoosesTheDifficultyClassAndKeepsItThroughTheNewRecord) {
    auto& rule = Tile::CloudConfig::randomRuleCfg();
    rule.bestEasyScore = 1000;
    rule.noviceLevel = 2;
    auto& pd = TileGloble::PlayerData();
    pd.BestScore = 1500;
    pd.ClassicEasyNum = 1;
    StartClassic();
    EXPECT_EQ(TileGloble::EasyType(), 2);
    // Past the easy phase and the novice games, a normal game walks the difficulty wave.
    pd.ClassicEasyNum = 0;
    Vantor::Toolkits::AnalyticsHelper::allPlayCount = 5;
    const float phase = Tile::TileGame::Instance()->lastRateVal();
    Tile::TileGame::Instance()->RestartGame(Tile::StartSource::PlayAgain);
    host().Advance(0.1);
    EXPECT_EQ(TileGloble::EasyType(), 0);
    float expected = phase + 0.13f;
    if (expected > 1) expected -= 1;
    EXPECT_FLOAT_EQ(Tile::TileGame::Instance()->lastRateVal(), expected);
    // A novice gets the fixed novice phase.
    Vantor::Toolkits::AnalyticsHelper::allPlayCount = 1;
    Tile::TileGame::Instance()->RestartGame(Tile::StartSource::PlayAgain);
    host().Advance(0.1);
    EXPECT_EQ(TileGloble::EasyType(), 1);
    EXPECT_FLOAT_EQ(Tile::TileGame::Instance()->lastRateVal(), rule.noviceRateVal);
}

TEST_F(GameSceneTest, ADisabledHardPhaseIsSwitchedOffAtTheStart) {
    Tile::CloudConfig::hardModeCfg().enabled = false;
    TileGloble::PlayerData().isHardMode = true;
    StartClassic();
    EXPECT_FALSE(TileGloble::PlayerData().isHardMode);
}

TEST_F(GameSceneTest, AHeldShapeOverAFilledCellTakesTheNearestFreeNeighbourOnlyWithTheSearch) {
    for (bool search : {true, false}) {
        StartClassic();
        Tile::TileGame::Instance()->strengthenDrop = search;
        Board({"........", "........", "........", "...3....", "........", "........", "........",
               "2......."});
        Tray({1, 1, 0});
        // A fifth of a cell right of (3, 3)'s centre: (4, 3) is the nearest free cell.
        Drag(0, 3, 3, {0.12f, 0, 0});
        host().Advance(0.5);
        EXPECT_EQ(board().boardData->Data(4, 3) != 0, search) << search;
        EXPECT_EQ(tray().GetShapeId(0) != 0, !search) << search;
    }
}

TEST_F(GameSceneTest, AJourneyLevelShowsItsTargetAndOffersShapesAfterTheBanner) {
    Tile::JourneyInfo journey(1);
    Tile::LevelData level;
    level.Id = 7;
    level.Map[63] = 4;
    level.Target.Score = 500;
    journey.GroupLevels.Levels = {level};
    TileGloble::journeyInfo = journey;
    TileGloble::StartJourney();
    host().Advance(1.4);
    EXPECT_EQ(TileGloble::gameMode(), Tile::GameMode::Journey);
    EXPECT_TRUE(tray().ViewShapes().empty());
    EXPECT_EQ(board().boardData->Data(7, 7), 4);
    EXPECT_FALSE(Tile::PropManager::Instance()->objRevoke->activeSelf());
    EXPECT_EQ(host().Find("UIComboCollect"), nullptr) << "the combo meter is classic's";
    host().Advance(0.2);
    EXPECT_EQ(tray().ViewShapes().size(), 3u);
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::Playing);
    // Journey moves keep no undo snapshots.
    Tray({1, 1, 1});
    Drag(0, 0, 0);
    host().Advance(0.5);
    EXPECT_TRUE(TileGloble::lstSnapshot.empty());
}

class ReviveTest : public GameSceneTest {
protected:
    // No ad fills unless a test asks for one, so "no video" holds whatever the seed draws.
    void SetUp() override {
        GameSceneTest::SetUp();
        auto& ads = adsim::AdSimulator::Current();
        ads[adsim::AdKind::Rewarded].fill = 0;
        ads[adsim::AdKind::Interstitial].fill = 0;
    }
    // Every rewarded load fills within 0.5 s and the viewer watches to the end.
    void FilledVideos() {
        auto& rewarded = adsim::AdSimulator::Current()[adsim::AdKind::Rewarded];
        rewarded.fill = 1;
        rewarded.latency = {0.5, 0.5};
        rewarded.showFailure = 0;
        rewarded.watch = adsim::Watch::Full;
    }
    // Plays the one-cell shape into the dead end and waits for the game's answer.
    void ReachDeadEnd() {
        Board(kDeadEnd);
        Tray({1, 10, 0});
        Drag(0, 0, 0);
        host().Advance(0.4);
        EXPECT_TRUE(tray().objNoSpace->activeSelf());
        host().Advance(1.0);
    }
    bool Showing(const char* name) { return host().Find(name) != nullptr; }
};

TEST_F(ReviveTest, TheFirstDeadEndOffersARevive) {
    StartClassic();
    ReachDeadEnd();
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::WaitingRevive);
    auto* dlg = UIFrame::UISystem::Instance()->FindUI<Tile::UI::DlgRevive>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->IsShowing());
    // The offer replaces the no-room banner.
    EXPECT_FALSE(tray().objNoSpace->activeSelf());
    // Without a video the button only tells the player.
    host().TapObject("btnContinue");
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::WaitingRevive);
    ASSERT_NE(Tile::UI::UIToast::instance(), nullptr);
    host().TapObject("btnClose");
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::End);
}

TEST_F(ReviveTest, ANegativeLimitEndsTheGameAtOnce) {
    Tile::CloudConfig::SetreviveLimit(-1);
    TileGloble::PlayerData().BestScore = 1000;
    StartClassic();
    ReachDeadEnd();
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::End);
    EXPECT_TRUE(UIFrame::UISystem::Instance()->CheckUIShow<Tile::UI::UIGameOver>());
    EXPECT_EQ(TileGloble::NowScore(), 0);
    EXPECT_TRUE(std::filesystem::exists(engine::Paths::PersistentDataPath() / "save.dat"));
}

TEST_F(ReviveTest, AfterOneReviveTheLimitOfOneEndsTheGame) {
    Tile::CloudConfig::SetreviveLimit(1);
    StartClassic();
    ReachDeadEnd();
    ASSERT_EQ(TileGloble::gameStatus(), GameStatus::WaitingRevive);
    UIFrame::UISystem::Instance()->FindUI<Tile::UI::DlgRevive>()->Close(true);
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::Playing);
    EXPECT_EQ(TileGloble::PlayerData().playing.ReviveNum, 1);
    EXPECT_EQ(tray().GetShapeId(0), 1);
    EXPECT_EQ(tray().GetShapeId(1), 2);
    EXPECT_EQ(tray().GetShapeId(2), 1);
    host().Advance(0.5);
    ReachDeadEnd();
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::End);
    EXPECT_TRUE(UIFrame::UISystem::Instance()->CheckUIShow<Tile::UI::UIBestScore>());
}

TEST_F(ReviveTest, LiftingAShapeWhileTheOfferIsOpenDoesNothingAndTheReviveOffersItsShapes) {
    StartClassic();
    Board(kDeadEnd);
    Tray({1, 10, 0});
    Drag(0, 0, 0);
    host().Advance(0.35);
    ASSERT_EQ(TileGloble::gameStatus(), GameStatus::Playing);
    auto& game = *Tile::TileGame::Instance();
    const engine::Vector2 finger =
        engine::RectTransformUtility::ScreenBounds(tray().shapes[1]->transform()).center();
    host().TouchDown(finger);
    ASSERT_EQ(game.currentShape, tray().shapes[1]);
    host().Advance(1.2);
    ASSERT_EQ(TileGloble::gameStatus(), GameStatus::WaitingRevive);
    host().TouchUp(finger);
    host().Advance(0.1);
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::WaitingRevive);
    const int filled = Filled();
    UIFrame::UISystem::Instance()->FindUI<Tile::UI::DlgRevive>()->Close(true);
    host().Advance(0.5);
    EXPECT_EQ(game.currentShape, nullptr);
    EXPECT_EQ(Filled(), filled);
    EXPECT_EQ(tray().GetShapeId(0), 1);
    EXPECT_EQ(tray().GetShapeId(1), 2);
    EXPECT_EQ(tray().GetShapeId(2), 1);
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::Playing);
}

// Revives through the video button and a watched rewarded video up to the limit; the next dead
// end ends the game although a video is ready again.
TEST_F(ReviveTest, VideoRevivesStopAtTheLimitWithAVideoReady) {
    FilledVideos();
    Tile::CloudConfig::SetreviveLimit(2);
    StartClassic();
    // The SDK starts and the first rewarded video loads 6 s after it.
    host().Advance(8);
    for (int revive = 1; revive <= 2; ++revive) {
        ReachDeadEnd();
        ASSERT_EQ(TileGloble::gameStatus(), GameStatus::WaitingRevive) << "revive " << revive;
        host().TapObject("btnContinue");
        ASSERT_TRUE(adsim::AdScreen::Showing()) << "revive " << revive;
        host().Advance(10.5);
        EXPECT_FALSE(adsim::AdScreen::Showing());
        ASSERT_EQ(TileGloble::gameStatus(), GameStatus::Playing) << "revive " << revive;
        EXPECT_EQ(TileGloble::PlayerData().playing.ReviveNum, revive);
        EXPECT_EQ(tray().GetShapeId(0), 1);
        EXPECT_EQ(tray().GetShapeId(1), 2);
        EXPECT_EQ(tray().GetShapeId(2), 1);
        // The next video loads after the close.
        host().Advance(1.0);
    }
    ASSERT_TRUE(Vantor::Toolkits::AdManager::IsRewardedVideoReady(true));
    ReachDeadEnd();
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::End);
}

TEST_F(ReviveTest, AVideoClosedEarlyDoesNotRevive) {
    FilledVideos();
    adsim::AdSimulator::Current()[adsim::AdKind::Rewarded].watch = adsim::Watch::Manual;
    StartClassic();
    host().Advance(8);
    ReachDeadEnd();
    ASSERT_EQ(TileGloble::gameStatus(), GameStatus::WaitingRevive);
    host().TapObject("btnContinue");
    host().Advance(3);
    host().TapObject(adsim::AdScreen::kCloseButton);
    host().Advance(0.1);
    EXPECT_FALSE(adsim::AdScreen::Showing());
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::End);
    EXPECT_EQ(TileGloble::PlayerData().playing.ReviveNum, 0);
}

// A video, or the interstitial standing in for a missing one, that cannot open is no decline:
// the toast says so, the countdown goes on and the player may still revive or let it run out.
class ReviveAdFailureTest : public ReviveTest,
                            public ::testing::WithParamInterface<adsim::AdKind> {};

TEST_P(ReviveAdFailureTest, AnAdThatCannotOpenResumesTheCountdownWithTheNoAdToast) {
    auto& kind = adsim::AdSimulator::Current()[GetParam()];
    kind.fill = 1;
    kind.latency = {0.5, 0.5};
    kind.watch = adsim::Watch::Fail;
    StartClassic();
    host().Advance(8);
    ReachDeadEnd();
    ASSERT_EQ(TileGloble::gameStatus(), GameStatus::WaitingRevive);
    auto* dlg = UIFrame::UISystem::Instance()->FindUI<Tile::UI::DlgRevive>();
    ASSERT_TRUE(Vantor::Toolkits::AdManager::IsRewardedVideoReady(true));
    host().TapObject("btnContinue");
    host().Advance(0.1);
    EXPECT_FALSE(adsim::AdScreen::Showing());
    ASSERT_NE(Tile::UI::UIToast::instance(), nullptr);
    EXPECT_TRUE(Tile::UI::UIToast::instance()->IsShowing());
    EXPECT_EQ(Tile::UI::UIToast::instance()->text(), "No Ad");
    ASSERT_TRUE(dlg->IsShowing());
    const std::string shown = dlg->txtClockNumber->text();
    host().Advance(0.7);
    EXPECT_NE(dlg->txtClockNumber->text(), shown) << "the countdown goes on";
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::WaitingRevive);
    host().Advance(4);
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::End);
    EXPECT_EQ(TileGloble::PlayerData().playing.ReviveNum, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReviveAdFailureTest,
                         ::testing::Values(adsim::AdKind::Rewarded, adsim::AdKind::Interstitial),
                         [](const auto& test) {
                             return test.param == adsim::AdKind::Rewarded
                                        ? std::string("RewardedVideo")
                                        : std::string("StandInInterstitial");
                         });

TEST_F(ReviveTest, WithNoLimitAndNoVideoTheSecondDeadEndEndsTheGame) {
    Tile::CloudConfig::SetreviveLimit(0);
    StartClassic();
    ReachDeadEnd();
    ASSERT_EQ(TileGloble::gameStatus(), GameStatus::WaitingRevive);
    UIFrame::UISystem::Instance()->FindUI<Tile::UI::DlgRevive>()->Close(true);
    host().Advance(0.5);
    ReachDeadEnd();
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::End);
}

// A player past the pre-filled-board threshold resumes the saved board like anyone else.
TEST_F(GameSceneTest, AReturnToTheGameSceneResumesTheGame) {
    for (const bool veteran : {false, true}) {
        SCOPED_TRACE(veteran ? "veteran" : "new player");
        auto& pd = TileGloble::PlayerData();
        pd.BestScore = veteran ? 3000 : 0;
        pd.ClassicCount = veteran ? 3 : 0;
        StartClassic();
        Board({"........", "........", "........", "........", "........", "........", "........",
               "........"});
        Tray({1, 4, 0});
        Drag(0, 2, 2);
        host().Advance(0.5);
        const int score = TileGloble::NowScore();
        // Home, then the classic button again.
        TileGloble::BackHome();
        host().Step();
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Home");
        TileGloble::StartClassic();
        host().Advance(2.0);
        EXPECT_EQ(board().boardData->Data(2, 2),
                  TileGloble::PlayerData().playing.boardData->Data(2, 2));
        EXPECT_NE(board().GetBlock(2, 2)->blockID, 0);
        EXPECT_EQ(TileGloble::NowScore(), score);
        EXPECT_EQ(tray().GetShapeId(0), 0);
        EXPECT_EQ(tray().GetShapeId(1), 4);
        EXPECT_EQ(tray().GetShapeId(2), 0);
        EXPECT_EQ(TileGloble::gameStatus(), GameStatus::Playing);
        EXPECT_EQ(Filled(), 1);
        EXPECT_EQ(TileGloble::classicLevelId, 0);
        TileGloble::PlayerData().playing.Clear();
        TileGloble::BackHome();
        host().Advance(0.5);
    }
}

// The tutorial's last board played from the journey button: the journey level that follows
// shows neither the combo meter nor the undo panel, which journey play cannot use.
TEST_F(GameSceneTest, ATutorialEndedIntoAJourneyLeavesTheClassicPartsHidden) {
    TileGloble::PlayerData().GuideIndex = 2;
    Tile::JourneyInfo journey(1);
    Tile::LevelData level;
    level.Target.Score = 500;
    journey.GroupLevels.Levels = {level};
    TileGloble::journeyInfo = journey;
    TileGloble::StartJourney();
    host().Advance(1.0);
    ASSERT_EQ(TileGloble::gameMode(), Tile::GameMode::Guide);
    ASSERT_EQ(tray().GetShapeId(1), 35);
    Drag(1, 2, 2);
    host().Advance(6.0);
    ASSERT_EQ(TileGloble::gameMode(), Tile::GameMode::Journey);
    ASSERT_EQ(TileGloble::PlayerData().GuideIndex, 3);
    EXPECT_EQ(tray().ViewShapes().size(), 3u);
    EXPECT_FALSE(Tile::PropManager::Instance()->objRevoke->activeSelf());
    EXPECT_EQ(host().Find("UIComboCollect"), nullptr);
}

TEST_F(GameSceneTest, TheTutorialTakesItsShapeOnlyOnTheTargetAndWalksItsBoards) {
    TileGloble::PlayerData().GuideIndex = 0;
    TileGloble::StartClassic();
    host().Advance(1.8);
    EXPECT_EQ(TileGloble::gameMode(), Tile::GameMode::Guide);
    EXPECT_EQ(TileGloble::NowScore(), 12);
    EXPECT_EQ(tray().GetShapeId(1), 10);
    EXPECT_TRUE(Tile::GuideManager::Instance()->handMoving());
    Drag(1, 2, 2);
    host().Advance(0.3);
    EXPECT_EQ(board().GetBlock(2, 2)->blockID, 0);
    EXPECT_EQ(TileGloble::NowScore(), 12);
    EXPECT_FALSE(Tile::GuideManager::Instance()->handMoving());
    ScoreLog log;
    Drag(1, 3, 3);
    host().Advance(1.3);
    ASSERT_GE(log.changes.size(), 2u);
    EXPECT_EQ(log.changes[0].to, 16);
    EXPECT_EQ(log.changes[1].to, 46);
    host().Advance(1.0);
    EXPECT_EQ(TileGloble::PlayerData().GuideIndex, 1);
    EXPECT_EQ(TileGloble::NowScore(), 18);
    EXPECT_EQ(tray().GetShapeId(1), 26);
    Drag(1, 3, 2);
    host().Advance(2.5);
    // Board 3 starts from its own score.
    EXPECT_EQ(TileGloble::NowScore(), 30);
    Drag(1, 2, 2);
    host().Advance(2.0);
    EXPECT_EQ(TileGloble::gameMode(), Tile::GameMode::Classic);
    EXPECT_EQ(TileGloble::PlayerData().GuideIndex, 3);
    EXPECT_EQ(tray().ViewShapes().size(), 3u);
    EXPECT_EQ(TileGloble::BestScore(), TileGloble::NowScore());
    // Slots hidden through the whole tutorial still keep their own places.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(tray().shapes[static_cast<size_t>(k)]->transform().localPosition().x,
                    (k - 1) * 340.0f, 0.5f);
}

// Each part of the game scene names every reference its builder left out, so a layout that drops
// one says which at build time rather than failing where the part first uses it.
TEST(GameSceneParts, EachNamesEveryReferenceItsBuilderLeftOut) {
    struct Case {
        std::function<bool(engine::GameObject&)> check;
        std::vector<std::string> missing;
    };
    const std::vector<Case> cases = {
        {[](engine::GameObject& go) { return go.AddComponent<Tile::PropManager>()->CheckRefs(); },
         {"PropManager.objRevoke", "PropManager.btnRevoke", "PropManager.txtRevokeNum",
          "PropManager.btnAddRevoke"}},
        {[](engine::GameObject& go) { return go.AddComponent<Tile::TileBoard>()->CheckRefs(); },
         {"TileBoard.boardEffects", "TileBoard.boardContent", "TileBoard.gridLayoutGroup"}},
        {[](engine::GameObject& go) { return go.AddComponent<Tile::BoardEffects>()->CheckRefs(); },
         {"BoardEffects.objRowTemplate", "BoardEffects.objColTemplate"}},
        {[](engine::GameObject& go) { return go.AddComponent<Tile::TileShape>()->CheckRefs(); },
         {"TileShape.objEffect"}},
        {[](engine::GameObject& go) { return go.AddComponent<Tile::TileBlock>()->CheckRefs(); },
         {"TileBlock.guideImage", "TileBlock.fillFullImage", "TileBlock.blockImage",
          "TileBlock.lightImage"}},
        {[](engine::GameObject& go) {
             return go.AddComponent<Tile::TileShapeBlock>()->CheckRefs();
         },
         {"TileShapeBlock._image"}},
        {[](engine::GameObject& go) { return go.AddComponent<Tile::GuideManager>()->CheckRefs(); },
         {"GuideManager.rtHand", "GuideManager.txtHint"}},
        {[](engine::GameObject& go) { return go.AddComponent<Tile::BgGradient>()->CheckRefs(); },
         {"BgGradient.bgImage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing.front());
        engine::TestHost host;
        // Kept asleep: the parts use these references as soon as they wake.
        auto* go = engine::GameObject::Create("part");
        go->SetActive(false);
        EXPECT_FALSE(c.check(*go));
        for (const std::string& name : c.missing)
            EXPECT_TRUE(host.log().Contains(engine::LogLevel::Error, "missing reference " + name))
                << name;
        EXPECT_EQ(host.log().Count("missing reference"), c.missing.size());
    }
}

}  // namespace
