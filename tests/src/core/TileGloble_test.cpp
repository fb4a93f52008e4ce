/*
 * Tests the static game state: score, best score, game status, undo snapshots, the counters that
 * open easy and hard phases, and the two records on disk. Calls follow a game's life, from
 * OnGameStart through SetNowScore and SavePlayerData to OnGameEnd, and for journeys from Load to
 * EndJourney. Because the state is shared and static, tests set it up explicitly, and Restart
 * drops it and reads the files again to show what really reached the disk. Recorder listens to the
 * change signals, so both the values and the notifications are checked.
 */
#include "src/core/TileGloble.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/StaticResets.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "src/core/GameEvents.h"
#include "src/core/GuideLevel.h"
#include "src/data/CloudConfig.h"
#include "src/data/TbJourneyList.h"
#include "src/persistence/LocalData.h"
#include "src/toolkits/analytics/AnalyticsClock.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/toolkits/analytics/S2SMessage.h"
#include "tests/src/core/support/CoreEnv.h"

namespace {

using Tile::GameMode;
using Tile::GameStatus;
using Tile::StartSource;
using Tile::TileGloble;
namespace fs = std::filesystem;

// Collects score changes as (old, new) pairs together with the analytics events. It hears only
// what happens after it is built, so where a test creates it decides what is counted. The handlers
// hold its address, so it must not be copied or moved.
struct Recorder {
    std::vector<std::pair<int, int>> now;
    std::vector<std::pair<int, int>> best;
    int highScores = 0;
    std::vector<std::string> events;
    // Each event's argument list as "key=value" texts.
    std::vector<std::vector<std::string>> eventArgs;
    // Declared last and therefore destroyed first, while the lists its handlers write to still
    // exist.
    engine::ConnectionBag bag;
    Recorder() {
        bag +=
            TileGloble::onNowScoreChange.Connect([this](int o, int n) { now.emplace_back(o, n); });
        bag += TileGloble::onBestScoreChange.Connect(
            [this](int o, int n) { best.emplace_back(o, n); });
        bag += TileGloble::onGetNewHighScore.Connect([this] { ++highScores; });
        bag += Tile::GameEvents::onLogged().Connect(
            [this](std::string_view name, const Vantor::Toolkits::AnalyticsArgs& args) {
                events.emplace_back(name);
                std::vector<std::string> pairs;
                // Arguments alternate between key and value, so "score" followed by 120 becomes
                // "score=120". The k + 1 bound leaves out a last key without a value.
                for (size_t k = 0; k + 1 < args.size(); k += 2)
                    pairs.push_back(args[k].ToText() + "=" + args[k + 1].ToText());
                eventArgs.push_back(std::move(pairs));
            });
    }
};

class TileGlobleTest : public CoreEnvTest {
protected:
    // What a new process sees on the same folder: the statics gone, the files read again.
    void Restart() {
        // The reset also clears the data path and the log sink. Both have to be set again before
        // Load, or it would look in another folder and its messages would be missed.
        engine::StaticResets::ResetAll();
        engine::Paths::SetPersistentDataPath(dir_);
        engine::Log::SetSink(log_);
        TileGloble::Load();
    }
};

TEST_F(TileGlobleTest, FirstPointsOfAFirstGameSetTheBestWithoutTheHighScoreEvent) {
    Recorder r;
    // A fresh record has a best of 0, so the best follows the score from the first point. Both
    // signals then report the same pairs, but with no earlier best to beat, no high score is
    // announced.
    TileGloble::SetNowScore(5);
    EXPECT_EQ(TileGloble::BestScore(), 5);
    EXPECT_TRUE(TileGloble::getNewBestScore());
    EXPECT_EQ(r.highScores, 0);
    TileGloble::SetNowScore(9);
    EXPECT_EQ(r.best, (std::vector<std::pair<int, int>>{{0, 5}, {5, 9}}));
    EXPECT_EQ(r.now, (std::vector<std::pair<int, int>>{{0, 5}, {5, 9}}));
}

TEST_F(TileGlobleTest, BeatingAnOldBestRaisesTheHighScoreEventOncePerGame) {
    TileGloble::PlayerData().BestScore = 100;
    TileGloble::OnGameStart(StartSource::Normal);
    // Built after the start, so changes made by the start itself stay out of the lists.
    Recorder r;
    TileGloble::SetNowScore(90);
    EXPECT_EQ(TileGloble::BestScore(), 100);
    TileGloble::SetNowScore(120);
    TileGloble::SetNowScore(150);
    // 120 passes the old best of 100 and raises the event. 150 moves the best again without a
    // second event, which gives two best changes but one announcement.
    EXPECT_EQ(r.highScores, 1);
    EXPECT_EQ(r.best.size(), 2u);
    EXPECT_EQ(TileGloble::BestScore(), 150);
}

TEST_F(TileGlobleTest, SettingTheSameScoreRaisesNothing) {
    TileGloble::SetNowScore(40);
    // Connected after the first 40, so the lists stay empty unless the repeated value raises a
    // signal.
    Recorder r;
    TileGloble::SetNowScore(40);
    EXPECT_TRUE(r.now.empty());
    EXPECT_TRUE(r.best.empty());
}

TEST_F(TileGlobleTest, JourneyScoresLeaveTheBestAlone) {
    TileGloble::SetgameMode(GameMode::Journey);
    TileGloble::PlayerData().BestScore = 10;
    // Far above the stored best of 10, which must still not move, because journey points don't
    // compete with classic ones.
    TileGloble::SetNowScore(500);
    EXPECT_EQ(TileGloble::BestScore(), 10);
    EXPECT_FALSE(TileGloble::getNewBestScore());
}

TEST_F(TileGlobleTest, ComboRaisesMaxComboOnly) {
    TileGloble::SetComboNum(3);
    TileGloble::SetComboNum(1);
    EXPECT_EQ(TileGloble::PlayerData().playing.MaxCombo, 3);
    EXPECT_EQ(TileGloble::ComboNum(), 1);
}

TEST_F(TileGlobleTest, FiveDropsKeepFourSnapshotsAndUndoWalksBackInOrder) {
    TileGloble::SetgameMode(GameMode::Classic);
    TileGloble::OnGameStart(StartSource::Normal);
    for (int drop = 1; drop <= 5; ++drop) {
        TileGloble::SetNowScore(drop * 10);
        // Passing true also stores a snapshot of the state at this moment, here with scores 10,
        // 20, 30, 40 and 50.
        TileGloble::SavePlayerData(true);
    }
    // Four are kept, so the fifth save pushes out the oldest, the one with 10 points.
    ASSERT_EQ(TileGloble::lstSnapshot.size(), 4u);
    Recorder r;
    // Undo takes the newest snapshot first. The first step lands on 50, which was the score at the
    // last save.
    for (int expected : {50, 40, 30, 20}) {
        ASSERT_TRUE(TileGloble::DoRevoke());
        EXPECT_EQ(TileGloble::NowScore(), expected);
        // Undo reports the restored score as both old and new value, so listeners see no gain or
        // loss to count through.
        EXPECT_EQ(r.now.back(), std::make_pair(expected, expected));
    }
    // With the snapshots used up, undo refuses and the last restored score stays.
    EXPECT_FALSE(TileGloble::DoRevoke());
    EXPECT_EQ(TileGloble::NowScore(), 20);
}

TEST_F(TileGlobleTest, UndoIsRefusedUnlessTheGameIsSettled) {
    TileGloble::SetgameMode(GameMode::Classic);
    TileGloble::OnGameStart(StartSource::Normal);
    TileGloble::SetNowScore(10);
    TileGloble::SavePlayerData(true);
    // Moves the score off the snapshot's 10, so an undo that wrongly ran would be visible.
    TileGloble::SetNowScore(15);
    for (GameStatus status :
         {GameStatus::Starting, GameStatus::Droping, GameStatus::WaitingRevive, GameStatus::End}) {
        TileGloble::SetgameStatus(status);
        EXPECT_FALSE(TileGloble::DoRevoke()) << static_cast<int>(status);
        EXPECT_EQ(TileGloble::NowScore(), 15);
    }
    TileGloble::SetgameStatus(GameStatus::Playing);
    // The four refusals must not have used up the snapshot, or this call would have nothing to
    // restore.
    EXPECT_TRUE(TileGloble::DoRevoke());
    EXPECT_EQ(TileGloble::NowScore(), 10);
}

TEST_F(TileGlobleTest, SnapshotsAreTakenOnlyInClassicGames) {
    // Asking for a snapshot is allowed in these modes but stores nothing, so undo has nothing to
    // go back to.
    for (GameMode mode : {GameMode::Journey, GameMode::Guide}) {
        TileGloble::SetgameMode(mode);
        TileGloble::SavePlayerData(true);
        EXPECT_TRUE(TileGloble::lstSnapshot.empty());
        EXPECT_FALSE(TileGloble::DoRevoke());
    }
}

TEST_F(TileGlobleTest, ABrokenSnapshotIsDroppedAndChangesNothing) {
    TileGloble::SetgameMode(GameMode::Classic);
    TileGloble::OnGameStart(StartSource::Normal);
    TileGloble::SetNowScore(77);
    // The newest snapshot is at the back, so the unreadable one is tried first.
    TileGloble::lstSnapshot = {R"({"NowScore": 3})", "{not json"};
    EXPECT_FALSE(TileGloble::DoRevoke());
    EXPECT_EQ(TileGloble::NowScore(), 77);
    // The bad entry is removed and the older one stays for a later call. This undo still fails
    // instead of falling through to it, and the score keeps its 77.
    EXPECT_EQ(TileGloble::lstSnapshot.size(), 1u);
    EXPECT_TRUE(LogHas("undo snapshot unreadable"));
}

TEST_F(TileGlobleTest, StartSourcesClearOrKeepTheRecord) {
    // keeps tells whether the score and combo of the game in progress survive a start from this
    // source.
    struct Case {
        StartSource source;
        bool keeps;
    };
    for (const Case& c : {Case{StartSource::Normal, false}, Case{StartSource::Replay, false},
                          Case{StartSource::PlayAgain, false}, Case{StartSource::Record, true},
                          Case{StartSource::GuideEnd, true}}) {
        // Set again in each round, because a source that clears the record would leave nothing for
        // the next one to keep.
        TileGloble::PlayerData().playing.NowScore = 30;
        TileGloble::PlayerData().playing.ComboNum = 2;
        TileGloble::lstSnapshot = {"{}"};
        TileGloble::OnGameStart(c.source);
        EXPECT_EQ(TileGloble::NowScore(), c.keeps ? 30 : 0) << static_cast<int>(c.source);
        EXPECT_EQ(TileGloble::ComboNum(), c.keeps ? 2 : 0);
        // Undo history goes for each source, even where the game is resumed, so undo can't reach
        // back past a start.
        EXPECT_TRUE(TileGloble::lstSnapshot.empty());
        EXPECT_EQ(TileGloble::gameStatus(), GameStatus::Playing);
        // After the tutorial the new-best flag is already on, since the points carried over from
        // it count as the player's best so far.
        EXPECT_EQ(TileGloble::getNewBestScore(), c.source == StartSource::GuideEnd);
    }
}

TEST_F(TileGlobleTest, ReviveCountsAndLeavesOneSnapshot) {
    TileGloble::SetgameStatus(GameStatus::WaitingRevive);
    TileGloble::lstSnapshot = {"{}", "{}"};
    TileGloble::OnGameRevive();
    // The revive is counted in the record of the game in progress, not in a lifetime counter.
    EXPECT_EQ(TileGloble::PlayerData().playing.ReviveNum, 1);
    // Of the two snapshots one is left, so after a revive at most one step of undo remains.
    EXPECT_EQ(TileGloble::lstSnapshot.size(), 1u);
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::Playing);
}

TEST_F(TileGlobleTest, GameEndCountsSavesAndClearsOnce) {
    // A stopped clock: the game lasts zero seconds however slow the machine.
    Vantor::Toolkits::AnalyticsClock::SetNowSource(
        [] { return Vantor::Toolkits::LocalDateTime{std::chrono::hours{24 * 365 * 55}}; });
    Recorder r;
    TileGloble::OnGameStart(StartSource::Normal);
    TileGloble::SetNowScore(120);
    TileGloble::SavePlayerData(true);
    TileGloble::OnGameEnd();
    // The second call must do nothing. Counting again would give a PlayCount of 2 and a second
    // "classic_end" event.
    TileGloble::OnGameEnd();
    const auto& pd = TileGloble::PlayerData();
    EXPECT_EQ(pd.PlayCount, 1);
    EXPECT_EQ(pd.ClassicCount, 1);
    // The running score is cleared after the event has been sent and the best stored: the event
    // still says 120 while the state already says 0.
    EXPECT_EQ(TileGloble::NowScore(), 0);
    EXPECT_TRUE(TileGloble::lstSnapshot.empty());
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::End);
    ASSERT_EQ(std::count(r.events.begin(), r.events.end(), "classic_end"), 1);
    const auto end = std::find(r.events.begin(), r.events.end(), "classic_end");
    // Dashboards read these keys by name.
    EXPECT_EQ(r.eventArgs[static_cast<size_t>(end - r.events.begin())],
              (std::vector<std::string>{"score=120", "play_count=1", "easy_type=0", "end_state=1",
                                        "duration=0", "level_id=0"}));
    // The file is read directly, which shows that the end saves by itself, with the best kept and
    // the game in progress emptied.
    std::ifstream in(dir_ / "save.dat");
    ASSERT_TRUE(in.good());
    const auto saved = nlohmann::json::parse(in);
    EXPECT_EQ(saved["BestScore"], 120);
    EXPECT_EQ(saved["ClassicCount"], 1);
    EXPECT_EQ(saved["playing"]["NowScore"], 0);
    EXPECT_TRUE(saved["playing"]["boardData"].is_null());
}

// Ends classic games in a row, each scoring `score`, with no new best unless asked.
void EndGames(int count, int score, bool newBest = false) {
    for (int i = 0; i < count; ++i) {
        TileGloble::OnGameStart(StartSource::Normal);
        // Written straight into the record. SetNowScore could raise the best score and the
        // new-best flag, which these tests need to control themselves.
        TileGloble::PlayerData().playing.NowScore = score;
        // Set after the start, so nothing the start does to the flag can affect the end that
        // follows.
        TileGloble::SetgetNewBestScore(newBest);
        TileGloble::OnGameEnd();
    }
}

TEST_F(TileGlobleTest, EasyPhaseOpensAfterTheStreakAndClosesAfterItsGames) {
    auto& rule = Tile::CloudConfig::randomRuleCfg();
    // The phase applies to players whose best is above 1000. It opens after 3 games without a new
    // best and lasts 2 games.
    rule.bestEasyScore = 1000;
    rule.bestEasyM = 3;
    rule.bestEasyN = 2;
    // Switched off so that the hard phase can't react to the same games.
    Tile::CloudConfig::hardModeCfg().enabled = false;
    auto& pd = TileGloble::PlayerData();
    pd.BestScore = 1500;
    // Two misses are one short of bestEasyM, so the easy counter has not moved yet.
    EndGames(2, 100);
    EXPECT_EQ(pd.ClassicNoBestNum, 2);
    EXPECT_EQ(pd.ClassicEasyNum, 0);
    EndGames(1, 100);
    // The third miss reaches bestEasyM and opens the phase, and the same end already sets the easy
    // counter to 1.
    EXPECT_EQ(pd.ClassicEasyNum, 1);
    EndGames(1, 100);
    EXPECT_EQ(pd.ClassicEasyNum, 2);
    EXPECT_EQ(pd.ClassicNoBestNum, 4);
    // This fifth end would take the easy counter to 3, past bestEasyN = 2, so the phase closes
    // here.
    EndGames(1, 100);
    // Passing bestEasyN resets both counters before this end's streak counting.
    EXPECT_EQ(pd.ClassicEasyNum, 0);
    // It reads 1 and not 0, because the game that closes the phase is also the first of a new
    // streak.
    EXPECT_EQ(pd.ClassicNoBestNum, 1);
}

TEST_F(TileGlobleTest, ANewBestBreaksTheStreakAndLowBestsAreNotCounted) {
    auto& rule = Tile::CloudConfig::randomRuleCfg();
    rule.bestEasyScore = 1000;
    auto& pd = TileGloble::PlayerData();
    // Below bestEasyScore the streak isn't counted at all, however many games end.
    pd.BestScore = 900;
    EndGames(3, 10);
    EXPECT_EQ(pd.ClassicNoBestNum, 0);
    pd.BestScore = 2000;
    EndGames(2, 10);
    EXPECT_EQ(pd.ClassicNoBestNum, 2);
    // A game with a new best sets the streak back to 0 instead of just not adding to it.
    EndGames(1, 10, true);
    EXPECT_EQ(pd.ClassicNoBestNum, 0);
}

TEST_F(TileGlobleTest, HardPhaseSwitchesOnAfterHighScoresAndOffAfterItsGames) {
    auto& hard = Tile::CloudConfig::hardModeCfg();
    hard.enabled = true;
    // Two games above 500 points turn the phase on, and three games played in it turn it off.
    hard.limitScore = 500;
    hard.valueM = 2;
    hard.valueN = 3;
    auto& pd = TileGloble::PlayerData();
    EndGames(1, 600);
    EndGames(1, 500);  // not above the limit
    EXPECT_FALSE(pd.isHardMode);
    // The game with exactly 500 neither adds to the count nor clears it, so the high games need
    // not follow each other.
    EXPECT_EQ(pd.ClassicNormalNum, 1);
    EndGames(1, 700);
    EXPECT_TRUE(pd.isHardMode);
    // Switching on clears the counter, so the next hard phase has to be earned from 0.
    EXPECT_EQ(pd.ClassicNormalNum, 0);
    EndGames(2, 10);
    EXPECT_TRUE(pd.isHardMode);
    // The third hard game closes the phase whatever its score, even one far above the limit.
    EndGames(1, 9999);
    EXPECT_FALSE(pd.isHardMode);
    EXPECT_EQ(pd.ClassicHardNum, 0);
}

TEST_F(TileGlobleTest, HardPhaseCountersStayWhenItIsDisabled) {
    Tile::CloudConfig::hardModeCfg().enabled = false;
    // Scores high enough to open the phase under any limit used here, so only the disabled flag
    // can hold the counter at 0.
    EndGames(4, 99999);
    EXPECT_EQ(TileGloble::PlayerData().ClassicNormalNum, 0);
    EXPECT_FALSE(TileGloble::PlayerData().isHardMode);
}

TEST_F(TileGlobleTest, UseHardModeNeedsEnoughClassicGames) {
    // The number of classic games must be greater than valueX, not equal to it: with 1, one game
    // is too few and the second is enough.
    Tile::CloudConfig::hardModeCfg().valueX = 1;
    auto& pd = TileGloble::PlayerData();
    pd.isHardMode = true;
    pd.ClassicCount = 1;
    EXPECT_FALSE(TileGloble::useHardMode());
    pd.ClassicCount = 2;
    EXPECT_TRUE(TileGloble::useHardMode());
}

TEST_F(TileGlobleTest, GuideStartSetsBothScoresDirectlyAndTheEndPicksTheMode) {
    Recorder r;
    const auto& board = Tile::GuideLevel::Boards()[1];
    TileGloble::OnGuideStart(board);
    EXPECT_EQ(TileGloble::gameMode(), GameMode::Guide);
    // The 18 points come from the tutorial board and replace the score outright.
    EXPECT_EQ(TileGloble::NowScore(), 18);
    EXPECT_EQ(TileGloble::BestScore(), 18);
    // As with undo, the same number is sent as old and new, so the score jumps to 18 instead of
    // climbing from 0.
    EXPECT_EQ(r.now.back(), std::make_pair(18, 18));
    EXPECT_EQ(r.best.back(), std::make_pair(18, 18));
    TileGloble::OnGuideEnd();
    EXPECT_EQ(TileGloble::gameMode(), GameMode::Classic);
    EXPECT_EQ(TileGloble::BestScore(), 18);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "save.dat"));

    // A waiting level decides where the tutorial leads: with one set it ends in the journey,
    // without one in a classic game.
    TileGloble::nowLevel = Tile::LevelData{};
    TileGloble::OnGuideStart(board);
    TileGloble::OnGuideEnd();
    EXPECT_EQ(TileGloble::gameMode(), GameMode::Journey);
    // The tutorial's 18 points stay as the best when a classic game follows, but are taken back to
    // 0 for a journey.
    EXPECT_EQ(TileGloble::BestScore(), 0);
    EXPECT_EQ(r.events,
              (std::vector<std::string>{"guide_step", "guide_end", "guide_step", "guide_end"}));
}

TEST_F(TileGlobleTest, LoadWithoutASaveGivesAFreshRecord) {
    TileGloble::Load();
    EXPECT_EQ(TileGloble::PlayerData().GuideIndex, 0);
    EXPECT_FALSE(TileGloble::journeyInfo.has_value());
}

TEST_F(TileGlobleTest, LoadDiscardsTheGameInProgressAndMarksAnOldPlayerAsPastTheTutorial) {
    {
        // The inner block closes the stream, so the text is on disk before Load opens the file.
        std::ofstream out(dir_ / "save.dat");
        out << R"({"BestScore": 800, "GuideIndex": 1, "PlayCount": 6, "ClassicCount": 2,
                   "playing": {"NowScore": 55, "shapes": [1, 2, 3]}})";
    }
    TileGloble::Load();
    const auto& pd = TileGloble::PlayerData();
    EXPECT_EQ(pd.BestScore, 800);
    // The saved 55 points and three shapes are dropped: a game in progress doesn't survive a load.
    EXPECT_EQ(pd.playing.NowScore, 0);
    EXPECT_FALSE(pd.playing.shapes.has_value());
    // Six games played show that this player needs no tutorial, so the stored step 1 becomes 3.
    EXPECT_EQ(pd.GuideIndex, 3);
    // The classic count is raised from 2 to the 6 games played, and the lifetime count in the
    // analytics takes the same number.
    EXPECT_EQ(pd.ClassicCount, 6);
    EXPECT_EQ(Vantor::Toolkits::AnalyticsHelper::allPlayCount, 6);
}

TEST_F(TileGlobleTest, AWronglyTypedFieldKeepsItsDefaultAndTheRestOfTheRecord) {
    {
        std::ofstream out(dir_ / "save.dat");
        out << R"({"BestScore": "lots", "PlayCount": 4, "GuideIndex": 2})";
    }
    TileGloble::Load();
    EXPECT_EQ(TileGloble::PlayerData().BestScore, 0);
    EXPECT_EQ(TileGloble::PlayerData().PlayCount, 4);
    // One field of the wrong type doesn't make the file corrupt, so no copy is set aside.
    EXPECT_FALSE(fs::exists(dir_ / "save.dat.corrupt"));
}

TEST_F(TileGlobleTest, JourneyRecordsRoundTripThroughTheirFile) {
    TileGloble::journeyInfo = Tile::JourneyInfo(1);
    TileGloble::journeyInfo->Level = 4;
    TileGloble::Save();
    // Emptied first, so the values checked below can only come from the file.
    TileGloble::journeyInfo.reset();
    TileGloble::Load();
    ASSERT_TRUE(TileGloble::journeyInfo.has_value());
    EXPECT_EQ(TileGloble::journeyInfo->Id, 1);
    EXPECT_EQ(TileGloble::journeyInfo->Level, 4);
    EXPECT_NE(TileGloble::journeyInfo->StartTime, FrameWork::MinDateTime());
}

TEST_F(TileGlobleTest, CollectTargetsEndTheLevelWhenTheLastCloses) {
    TileGloble::SetgameMode(GameMode::Journey);
    TileGloble::SetgameStatus(GameStatus::Playing);
    // Two targets are open. A target is closed by the call for its item id, whatever number stands
    // beside it.
    TileGloble::collectItems = {{101, 3}, {102, 2}};
    // 105 is not a target and must close nothing. Otherwise the two calls up to the status check
    // would already end the level.
    TileGloble::OnCollectItemFinish(105);
    TileGloble::OnCollectItemFinish(101);
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::Playing);
    TileGloble::OnCollectItemFinish(102);
    EXPECT_EQ(TileGloble::gameStatus(), GameStatus::End);
    // Collecting the last target ends the level as a finished play, so it counts like any other
    // game.
    EXPECT_EQ(TileGloble::PlayerData().PlayCount, 1);
}

TEST_F(TileGlobleTest, AJourneyWinAdvancesTheLevelOrFinishesTheJourney) {
    Tile::JourneyInfo info(1);
    info.GroupLevels.Levels.resize(10);
    // Of ten levels, a win on 3 moves to 4. A win on 10 stays there and marks the journey
    // finished, so Level never points past the last one.
    for (auto [level, nextLevel, finished] : {std::tuple{3, 4, false}, std::tuple{10, 10, true}}) {
        info.Level = level;
        // Assigned afresh from info, so the win of the first round can't leak into the second.
        TileGloble::journeyInfo = info;
        TileGloble::SetgameMode(GameMode::Journey);
        TileGloble::SetgameStatus(GameStatus::Playing);
        TileGloble::EndJourney(true);
        EXPECT_EQ(TileGloble::journeyInfo->Level, nextLevel);
        EXPECT_EQ(TileGloble::journeyInfo->IsFinishAll, finished);
        std::ifstream in(dir_ / "journey.dat");
        EXPECT_EQ(nlohmann::json::parse(in)["Level"], nextLevel);
    }
}

}  // namespace

namespace {

void WriteSave(const fs::path& dir, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // function returns. Older content is replaced.
    std::ofstream(dir / "save.dat") << text;
}

}  // namespace

// A GuideIndex outside 0..3 used to make every game start dereference a missing tutorial step.
TEST_F(TileGlobleTest, AGuideIndexOutOfRangeIsClampedWhenLoaded) {
    // Values below 0 become 0 and values above 3 become 3. 2 and 0 are in range, so they must pass
    // unchanged and without a log line.
    const std::pair<int, int> cases[] = {{-5, 0}, {INT_MIN, 0}, {99, 3}, {2, 2}, {0, 0}};
    for (const auto& [stored, expected] : cases) {
        engine::Preferences::SetInt("allPlayCount", 4);
        // Written to disk now, because Restart throws away what is held in memory.
        engine::Preferences::Save();
        WriteSave(dir_, R"({"PlayCount": 4, "GuideIndex": )" + std::to_string(stored) + "}");
        log_->Clear();
        Restart();
        EXPECT_EQ(TileGloble::PlayerData().GuideIndex, expected) << stored;
        EXPECT_EQ(LogHas("GuideIndex " + std::to_string(stored)), stored != expected) << stored;
    }
}

TEST_F(TileGlobleTest, CountersAtTheirTopStayThere) {
    WriteSave(dir_, R"({"GuideIndex": 3, "BestScore": 10, "PlayCount": 2147483647,
                        "ClassicCount": 2147483647, "ClassicNoBestNum": 2147483647})");
    for (const char* key : {"allPlayCount", "todayPlayCount", "allCompleteCount", "allWinCount"})
        engine::Preferences::SetInt(key, INT_MAX);
    engine::Preferences::Save();
    Restart();
    // With the limit at 0, the stored best of 10 qualifies for the streak, so the end really tries
    // to raise ClassicNoBestNum.
    Tile::CloudConfig::randomRuleCfg().bestEasyScore = 0;
    TileGloble::OnGameStart(StartSource::Normal);
    // A new best would set the streak to 0 and hide whether it stops at the top.
    TileGloble::SetgetNewBestScore(false);
    TileGloble::OnGameEnd();
    const auto& pd = TileGloble::PlayerData();
    // One more would overflow an int, which C++ leaves undefined, so each counter has to hold at
    // INT_MAX.
    EXPECT_EQ(pd.PlayCount, INT_MAX);
    EXPECT_EQ(pd.ClassicCount, INT_MAX);
    EXPECT_EQ(pd.ClassicNoBestNum, INT_MAX);
    EXPECT_EQ(Vantor::Toolkits::AnalyticsHelper::allPlayCount, INT_MAX);
    EXPECT_EQ(Vantor::Toolkits::AnalyticsHelper::todayPlayCount(), INT_MAX);
    EXPECT_EQ(Vantor::Toolkits::AnalyticsHelper::allCompleteCount(), INT_MAX);
}

// The play count lives in save.dat and the lifetime count in prefs.json. A kill after any
// number of writes of a game end must leave both counting the game, or neither.
TEST_F(TileGlobleTest, AKillAtAnyWriteOfAGameEndCountsTheGameWholeOrNotAtAll) {
    for (int writes = 0; writes <= 6; ++writes) {
        // Each round starts from an empty folder, so no file from the previous kill can affect it.
        for (const auto& f : fs::directory_iterator(dir_)) fs::remove_all(f.path());
        WriteSave(dir_, R"({"GuideIndex": 3, "PlayCount": 1, "ClassicCount": 1})");
        engine::Preferences::SetInt("allPlayCount", 1);
        engine::Preferences::Save();
        Restart();

        TileGloble::OnGameStart(StartSource::Normal);
        // Armed after the start, so the count covers the writes of the game end alone. With 0 none
        // reaches the disk, and larger values let the end get further.
        engine::AtomicFile::SetSimulateCrashAfterWrites(writes);
        TileGloble::OnGameEnd();
        Restart();

        // 1 means the game was lost whole and 2 that it was counted. Either will do, as long as
        // the lifetime count agrees.
        const int played = TileGloble::PlayerData().PlayCount;
        EXPECT_TRUE(played == 1 || played == 2) << writes;
        EXPECT_EQ(Vantor::Toolkits::AnalyticsHelper::allPlayCount, played) << writes;
        // A kill between writes must leave each file either old or new, never cut off, so neither
        // may be set aside as corrupt.
        EXPECT_FALSE(fs::exists(dir_ / "save.dat.corrupt")) << writes;
        EXPECT_FALSE(fs::exists(dir_ / "prefs.json.corrupt")) << writes;
    }
}

namespace {

// The shipped resources with a journey table of three rows: journeys 1 and 2 with their level
// groups and pictures, and journey 3 without a picture, which ends the sequence.
class JourneyProgressTest : public TileGlobleTest {
protected:
    // Builds a resource folder of links to the shipped files, with a real Data folder inside, so
    // one table can be replaced without touching the originals.
    void SetUp() override {
        TileGlobleTest::SetUp();
        const fs::path shipped = engine::Paths::AssetsPath();
        assets_ = dir_.parent_path() / (dir_.filename().string() + "_assets");
        fs::remove_all(assets_);
        fs::create_directories(assets_ / "Data");
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "Data")
                fs::create_symlink(entry.path(), assets_ / entry.path().filename());
        // The journey table is not linked, because writing to it through a link would overwrite
        // the shipped file.
        for (const auto& entry : fs::directory_iterator(shipped / "Data"))
            if (entry.path().filename() != "TbJourney.csv")
                fs::create_symlink(entry.path(), assets_ / "Data" / entry.path().filename());
        std::ofstream(assets_ / "Data" / "TbJourney.csv")
            << "ID,LevelCfg,Puzzle,Order\n1,journey_1,heart,1\n2,journey_2,star,2\n"
               "3,journey_3,,3\n";
        engine::Paths::SetAssetsPath(assets_);
        // Tables already read from the old folder would otherwise be served from the cache.
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        TileGlobleTest::TearDown();
        engine::Resources::ClearCache();
        // Removes the links themselves, not the shipped files they point to.
        fs::remove_all(assets_);
    }
    // Journey.dat as a restart finds it.
    void WriteJourney(int id, int level, bool finished) {
        std::ofstream(dir_ / "journey.dat")
            << nlohmann::json{{"Id", id}, {"Level", level}, {"IsFinishAll", finished}};
    }
    nlohmann::json StoredJourney() const {
        std::ifstream in(dir_ / "journey.dat");
        return nlohmann::json::parse(in);
    }
    // Needs a loaded journey, since the optional is read without a check.
    static int LevelCount() { return TileGloble::journeyInfo->GroupLevels.Count(); }
    // Restart() with these resources.
    void RestartKeepingAssets() {
        engine::StaticResets::ResetAll();
        engine::Paths::SetPersistentDataPath(dir_);
        // The reset clears the asset path too. It must be set before Load, which looks up the
        // journey table and the levels.
        engine::Paths::SetAssetsPath(assets_);
        engine::Resources::ClearCache();
        engine::Log::SetSink(log_);
        TileGloble::Load();
    }
    void Win() {
        TileGloble::SetgameMode(GameMode::Journey);
        // Set for each win, because an earlier one leaves the status at End.
        TileGloble::SetgameStatus(GameStatus::Playing);
        TileGloble::EndJourney(true);
    }

    fs::path assets_;
};

// Each win is on disk before anything else happens, and a restart goes on from it: a middle
// level moves to the next, the last one finishes the journey and stays on it.
TEST_F(JourneyProgressTest, WinsAreSavedAtOnceAndARestartGoesOnFromThem) {
    WriteJourney(1, 3, false);
    RestartKeepingAssets();
    ASSERT_TRUE(TileGloble::journeyInfo);
    const int count = LevelCount();
    // Level 3 has to be a middle level, or the first win would finish the journey instead of
    // moving to 4.
    ASSERT_GT(count, 3) << "journey_1 must load from the shipped levels";
    Recorder events;
    Win();
    EXPECT_EQ(StoredJourney()["Level"], 4);
    // The level reported is the one played, not the one that comes next.
    const auto end = std::find(events.events.begin(), events.events.end(), "journey_end");
    ASSERT_NE(end, events.events.end());
    const auto& args = events.eventArgs[static_cast<size_t>(end - events.events.begin())];
    EXPECT_NE(std::find(args.begin(), args.end(), "journey_id=1"), args.end());
    EXPECT_NE(std::find(args.begin(), args.end(), "journey_level_id=3"), args.end());

    // Memory is dropped here, so the checks that follow rest on the file written by the win.
    RestartKeepingAssets();
    EXPECT_EQ(TileGloble::journeyInfo->Id, 1);
    EXPECT_EQ(TileGloble::journeyInfo->Level, 4);
    EXPECT_FALSE(TileGloble::journeyInfo->IsFinishAll);

    TileGloble::journeyInfo->Level = count;
    Win();
    // The win on the last level leaves the number at count and sets the finished flag in the file.
    EXPECT_EQ(StoredJourney()["Level"], count);
    EXPECT_EQ(StoredJourney()["IsFinishAll"], true);
    RestartKeepingAssets();
    EXPECT_EQ(TileGloble::journeyInfo->Id, 1) << "the home page, not Load, moves on";
    EXPECT_EQ(TileGloble::journeyInfo->Level, count);
    EXPECT_TRUE(TileGloble::journeyInfo->IsFinishAll);
}

// The stage report names the level played as the server reads it, journey id x 100 + level:
// the level won, not the one the win moves on to.
TEST_F(JourneyProgressTest, TheStageReportNamesThePlayedLevelByJourneyAndLevel) {
    // Journey 1 level 12 gives 1 x 100 + 12 = 112. Journey 1 must have at least 12 levels for
    // this, since Load would move a record past its end to journey 2.
    for (const auto& [journey, level, stage] :
         {std::tuple{1, 3, "103"}, std::tuple{2, 1, "201"}, std::tuple{1, 12, "112"}}) {
        SCOPED_TRACE(stage);
        WriteJourney(journey, level, false);
        RestartKeepingAssets();
        ASSERT_TRUE(TileGloble::journeyInfo);
        Win();
        // Messages wait in this queue, and the win's report is the newest, at the back.
        const auto& queue = FrameWork::LocalData<MessageData>::Instance().S2SMessages;
        ASSERT_FALSE(queue.empty());
        EXPECT_EQ(queue.back().action, "clear");
        std::string sent;
        for (const auto& pair : queue.back().paramData)
            if (pair.getFirst() == "stage_id") sent = pair.getSecond();
        EXPECT_EQ(sent, stage);
    }
}

// Load keeps a record at its journey's last level and moves a record beyond it to the next
// journey, which is written at once; a next row without a picture keeps the record where it is.
TEST_F(JourneyProgressTest, LoadMovesOnOnlyFromBeyondTheLastLevel) {
    // This first start serves to learn how many levels journey 1 has, so the limits below follow
    // the shipped data.
    WriteJourney(1, 1, false);
    RestartKeepingAssets();
    const int count = LevelCount();

    WriteJourney(1, count, false);
    RestartKeepingAssets();
    EXPECT_EQ(TileGloble::journeyInfo->Id, 1);
    EXPECT_EQ(TileGloble::journeyInfo->Level, count);

    // One past the end is the smallest level that makes Load move on, to level 1 of journey 2.
    WriteJourney(1, count + 1, false);
    RestartKeepingAssets();
    EXPECT_EQ(TileGloble::journeyInfo->Id, 2);
    EXPECT_EQ(TileGloble::journeyInfo->Level, 1);
    EXPECT_GT(LevelCount(), 0) << "the next journey's levels are loaded";
    EXPECT_EQ(StoredJourney()["Id"], 2);
    EXPECT_EQ(StoredJourney()["Level"], 1);

    // Level 500 is taken to be far past the end of journey 2, yet the record stays, because the
    // next row can't be entered.
    WriteJourney(2, 500, false);
    RestartKeepingAssets();
    EXPECT_EQ(TileGloble::journeyInfo->Id, 2) << "journey 3 has no picture";
}

// EnterNextJourney writes the journey record alone, and on the last journey changes nothing.
TEST_F(JourneyProgressTest, EnteringTheNextJourneyWritesOnlyItsRecord) {
    WriteJourney(1, 1, true);
    RestartKeepingAssets();
    // Checked first, so its absence after the call shows that the call didn't write it.
    ASSERT_FALSE(fs::exists(dir_ / "save.dat"));
    TileGloble::EnterNextJourney();
    EXPECT_EQ(TileGloble::journeyInfo->Id, 2);
    EXPECT_EQ(TileGloble::journeyInfo->Level, 1);
    EXPECT_FALSE(TileGloble::journeyInfo->IsFinishAll);
    EXPECT_EQ(StoredJourney()["Id"], 2);
    EXPECT_FALSE(fs::exists(dir_ / "save.dat"));

    TileGloble::journeyInfo->IsFinishAll = true;
    // With the file deleted, any write by the next call would bring it back and be noticed.
    fs::remove(dir_ / "journey.dat");
    TileGloble::EnterNextJourney();
    EXPECT_EQ(TileGloble::journeyInfo->Id, 2);
    // The finished flag stays set as well: a refused move must not reopen the journey.
    EXPECT_TRUE(TileGloble::journeyInfo->IsFinishAll);
    EXPECT_FALSE(fs::exists(dir_ / "journey.dat"));
}

}  // namespace
