/*
 * Keeps the game's shared state in static members and moves it through start, undo, revive and
 * end, and to and from disk. Screens read it through the properties and follow score changes
 * through the events, which the setters raise after the record is updated. A classic game ends in
 * OnGameEnd and a journey level in EndJourney; both write the save files first, then report the
 * result and request a panel, and clear the game in progress last. Undo snapshots live in memory
 * only, while Save and SaveJourney write the two files. Load has to run before a journey can start
 * from stored progress, since it fills the record and the level group.
 */
#include "src/core/TileGloble.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Toast.h"
#include "src/core/GameEvents.h"
#include "src/core/GuideLevel.h"
#include "src/core/GuideManager.h"
#include "src/core/TileBoard.h"
#include "src/core/TileGame.h"
#include "src/core/TileShapes.h"
#include "src/data/CloudConfig.h"
#include "src/data/TbJourneyList.h"
#include "src/framework/PanelRequests.h"
#include "src/persistence/SaveHelper.h"
#include "src/rules/JourneyRules.h"
#include "src/rules/ScoreRules.h"
#include "src/rules/StartRules.h"
#include "src/toolkits/ads/AdManager.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/toolkits/analytics/GameAnalytics.h"

namespace Tile {

using Vantor::Toolkits::AdManager;
using Vantor::Toolkits::AnalyticsArgs;
using Vantor::Toolkits::AnalyticsHelper;
using Vantor::Toolkits::GameAnalytics;

std::string ToString(GameMode mode) {
    switch (mode) {
        case GameMode::Guide:
            return "Guide";
        case GameMode::Classic:
            return "Classic";
        case GameMode::Journey:
            return "Journey";
    }
    // Reached by a value outside the three cases, which comes out as its number, so 7 gives "7".
    return std::to_string(static_cast<int>(mode));
}

// Journey ids are added only when a journey record exists, so a classic game sends just the mode
// and the score.
AnalyticsArgs TileGloble::LevelEndArgs(int score) {
    AnalyticsArgs args{"game_mode", TileGloble::gameMode(), "score", score};
    if (TileGloble::gameMode() == GameMode::Journey && TileGloble::journeyInfo) {
        args.insert(args.end(), {"journey_id", TileGloble::journeyInfo->Id, "journey_level_id",
                                 TileGloble::journeyInfo->Level});
    }
    return args;
}

namespace {

// Folds journey and level into one number: journey 3, level 7 gives 307. Ids stay distinct while a
// journey has fewer than 100 levels. 0 stands for no journey.
int JourneyLevelId() {
    return TileGloble::journeyInfo
               ? TileGloble::journeyInfo->Id * 100 + TileGloble::journeyInfo->Level
               : 0;
}

}  // namespace

int TileGloble::NowScore() {
    return playerData.playing.NowScore;
}

// The best score is raised before onNowScoreChange, so a subscriber to the score already reads the
// new best. A journey score never touches the best. Setting the same score again raises no score
// event.
void TileGloble::SetNowScore(int v) {
    const int old = playerData.playing.NowScore;
    playerData.playing.NowScore = v;
    const bool keepsBest = _gameMode == GameMode::Guide || _gameMode == GameMode::Classic;
    if (Rules::ScoreRules::RaisesBest(keepsBest, BestScore(), v)) SetBestScore(v);
    if (v != old) onNowScoreChange.Invoke(old, v);
}

int TileGloble::BestScore() {
    return playerData.BestScore;
}

// The flag lets onGetNewHighScore fire at most once per game, however often the best rises after
// that. It is set even when the old best was 0, so a first game counts as a new best but raises no
// high score event.
void TileGloble::SetBestScore(int v) {
    const int old = playerData.BestScore;
    playerData.BestScore = v;
    if (!_getNewBestScore) {
        _getNewBestScore = true;
        if (old > 0) onGetNewHighScore.Invoke();
    }
    if (v != old) onBestScoreChange.Invoke(old, v);
}

int TileGloble::ComboNum() {
    return playerData.playing.ComboNum;
}

// MaxCombo keeps the peak: after 1, 2, 3 and a reset to 0 it still holds 3.
void TileGloble::SetComboNum(int v) {
    auto& p = playerData.playing;
    p.ComboNum = v;
    if (v > p.MaxCombo) p.MaxCombo = v;
}

int TileGloble::ComboDropNum() {
    return playerData.playing.ComboDropNum;
}
void TileGloble::SetComboDropNum(int v) {
    playerData.playing.ComboDropNum = v;
}
int TileGloble::EasyType() {
    return playerData.playing.EasyType;
}
void TileGloble::SetEasyType(int v) {
    playerData.playing.EasyType = v;
}

bool TileGloble::useHardMode() {
    return Rules::StartRules::UseHardMode(playerData.isHardMode, playerData.ClassicCount,
                                          CloudConfig::hardModeCfg());
}

void TileGloble::Save() {
    FrameWork::SaveHelper::Save(playerData, kSaveFile, false);
    if (journeyInfo) SaveJourney();
}

// Level stops at the group's count: in a group of 5, winning level 4 moves to 5, and winning 5
// leaves Level at 5 and sets IsFinishAll.
void TileGloble::AdvanceJourney(JourneyInfo& info) {
    if (info.Level < info.GroupLevels.Count())
        info.Level += 1;
    else
        info.IsFinishAll = true;
}

// The save files as they stand after this game end, written before the lifetime counts in the
// preferences are flushed: a kill between the two leaves save.dat ahead, and the next start
// brings the preferences up to it (Load), so a game end is never half counted.
void TileGloble::CommitGameEnd(bool journeyWon) {
    // Works on copies because the callers still need the live record: they report its score and
    // revive count after this call. The journey copy is advanced here and the live one later in
    // EndJourney, so a win moves on by one level, not two.
    Tile::PlayerData committed = playerData;
    committed.playing.Clear();
    FrameWork::SaveHelper::Save(committed, kSaveFile, false);
    if (!journeyInfo) return;
    JourneyInfo journey = *journeyInfo;
    if (journeyWon) AdvanceJourney(journey);
    FrameWork::SaveHelper::Save(journey, kJourneyFile, false);
}

// The record is dereferenced without a test, so callers must make sure journeyInfo is set.
void TileGloble::SaveJourney() {
    FrameWork::SaveHelper::Save(*journeyInfo, kJourneyFile, false);
}

// Takes an undo snapshot of a classic game; nothing goes to disk here. The board and the shape ids
// are first copied from the scene into the record, which is then kept as JSON text, so later moves
// cannot alter it.
void TileGloble::SavePlayerData(bool /*save*/) {
    if (_gameMode != GameMode::Classic) return;
    auto& p = playerData.playing;
    if (TileBoard::haveInstance()) p.boardData = TileBoard::Instance()->boardData;
    // The three slots must exist before the loop writes to them by index.
    if (!p.shapes) p.shapes = std::vector<int>(3, 0);
    if (TileShapes::haveInstance()) {
        for (int i = 0; i < 3; ++i)
            (*p.shapes)[static_cast<size_t>(i)] = TileShapes::Instance()->GetShapeId(i);
    }
    // With four snapshots held, the oldest goes first, so undo reaches back four steps at most.
    if (lstSnapshot.size() >= kMaxSnapshots) lstSnapshot.erase(lstSnapshot.begin());
    lstSnapshot.push_back(nlohmann::json(p).dump());
}

bool TileGloble::DoRevoke() {
    // Only a settled game can go back: mid-drop the shape is still flying to the board, and the
    // revive offer and the end of the game have no last move to take back.
    if (_gameStatus != GameStatus::Playing || lstSnapshot.empty()) return false;
    // Taken off the list before parsing, so an unreadable snapshot is dropped and the next undo
    // tries the one before it. Parsing into a separate object leaves the current game untouched on
    // failure.
    std::string snapshot = std::move(lstSnapshot.back());
    lstSnapshot.pop_back();
    PlayingData restored;
    try {
        restored = nlohmann::json::parse(snapshot).get<PlayingData>();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[TileGloble] undo snapshot unreadable: ") + e.what());
        return false;
    }
    playerData.playing = std::move(restored);
    const int s = playerData.playing.NowScore;
    // Raised directly with old and new equal: the record already holds the restored score, so
    // SetNowScore would see no change and stay silent. The best score is not taken back here.
    onNowScoreChange.Invoke(s, s);
    // Comes after the record is restored, so a rebuild that reads it finds the state of the
    // snapshot.
    if (TileGame::haveInstance()) TileGame::Instance()->DoRevoke();
    return true;
}

void TileGloble::OnGameStart(StartSource source) {
    _gameStatus = GameStatus::Playing;
    // The game that follows the guide starts with the flag set, so a rising best raises no high
    // score event there, and its end counts as a new best.
    _getNewBestScore = source == StartSource::GuideEnd;
    if (source == StartSource::Normal || source == StartSource::Replay ||
        source == StartSource::PlayAgain) {
        // Set before the record is cleared, so subscribers are told the real previous score. The
        // other start sources keep the score they have.
        SetNowScore(0);
        playerData.playing.Clear();
    }
    // Snapshots belong to one game; keeping them would let an undo bring back the previous one.
    lstSnapshot.clear();
    AnalyticsHelper::OnLevelStart(0, false);
    GameEvents::Log("level_start", {"game_mode", _gameMode});
    if (_gameMode == GameMode::Journey)
        GameAnalytics::Highmere_LevelStart(JourneyLevelId(), "Journey", "");
}

// Undo cannot cross a revive: the older snapshots go, and in a classic game a new one is taken as
// the first. The revive count is raised before that, so undoing to the snapshot still counts the
// revive.
void TileGloble::OnGameRevive() {
    playerData.playing.ReviveNum = engine::SaturatingIncrement(playerData.playing.ReviveNum);
    lstSnapshot.clear();
    SavePlayerData(true);
    _gameStatus = GameStatus::Playing;
}

void TileGloble::OnGameEnd() {
    // A second call for the same game does nothing, so the counters and the result are not
    // recorded twice.
    if (_gameStatus == GameStatus::End) return;
    _gameStatus = GameStatus::End;
    auto& pd = playerData;
    pd.PlayCount = engine::SaturatingIncrement(pd.PlayCount);
    pd.ClassicCount = engine::SaturatingIncrement(pd.ClassicCount);

    const auto& rule = CloudConfig::randomRuleCfg();
    // 0 means the stretch is off, and a value above 0 counts game ends from 1. With bestEasyN 3,
    // the next three ends make it 2, 3 and 4, and the 4 resets both counters.
    if (pd.ClassicEasyNum > 0) {
        pd.ClassicEasyNum = engine::SaturatingIncrement(pd.ClassicEasyNum);
        if (pd.ClassicEasyNum > rule.bestEasyN) {
            pd.ClassicNoBestNum = 0;
            pd.ClassicEasyNum = 0;
        }
    }
    // ClassicNoBestNum counts ends without a new best, once the best is above bestEasyScore. The
    // test for equality starts the stretch at the moment bestEasyM is reached: with 5, the fifth
    // end sets ClassicEasyNum to 1 and the sixth does not restart it.
    if (_getNewBestScore) {
        pd.ClassicNoBestNum = 0;
    } else if (pd.BestScore > rule.bestEasyScore) {
        pd.ClassicNoBestNum = engine::SaturatingIncrement(pd.ClassicNoBestNum);
        if (pd.ClassicNoBestNum == rule.bestEasyM) pd.ClassicEasyNum = 1;
    }

    const auto& hard = CloudConfig::hardModeCfg();
    // Switches between normal and hard by counting. In normal mode only scores above limitScore
    // count: with limitScore 1000 and valueM 2, scores of 1200, 900 and 1500 switch to hard after
    // the third game. In hard mode each end counts whatever the score, and valueN of them switch
    // back. With the setting off, the counters and the mode stay as they are.
    if (hard.enabled) {
        if (!pd.isHardMode) {
            if (NowScore() > hard.limitScore)
                pd.ClassicNormalNum = engine::SaturatingIncrement(pd.ClassicNormalNum);
            // Tested outside the score condition, so a valueM lowered by the config takes effect
            // at the next end, even after a low score.
            if (pd.ClassicNormalNum >= hard.valueM) {
                pd.ClassicNormalNum = 0;
                pd.isHardMode = true;
            }
        } else {
            pd.ClassicHardNum = engine::SaturatingIncrement(pd.ClassicHardNum);
            if (pd.ClassicHardNum >= hard.valueN) {
                pd.ClassicHardNum = 0;
                pd.isHardMode = false;
            }
        }
    }

    // Follows all the counter changes above, so the file holds their new values, and precedes the
    // analytics call for the reason given at CommitGameEnd.
    CommitGameEnd(false);
    AnalyticsHelper::OnLevelEnd(0, _getNewBestScore, true);
    GameEvents::Log("classic_end",
                    {"score", NowScore(), "play_count", pd.ClassicCount, "easy_type", EasyType(),
                     "end_state", _getNewBestScore ? 1 : 0, "duration",
                     AnalyticsHelper::lastPlayDuration(), "level_id", classicLevelId});
    if (_getNewBestScore)
        GameAnalytics::SetUserProperty("best_score", std::to_string(pd.BestScore));

    FrameWork::PanelRequests::Show(_getNewBestScore ? "UIBestScore" : "UIGameOver");

    // The events above read the score and easy type from the record, so the clear waits until they
    // are logged.
    pd.playing.Clear();
    lstSnapshot.clear();
    Save();
    AdManager::ShowInterstitial_LevelEnd("game_over");
}

void TileGloble::EndJourney(bool isWin) {
    // Keeps a level from ending twice, for example when a goal is reported finished after the
    // level is already won.
    if (_gameStatus == GameStatus::End) return;
    _gameStatus = GameStatus::End;
    playerData.PlayCount = engine::SaturatingIncrement(playerData.PlayCount);
    CommitGameEnd(isWin);
    AnalyticsHelper::OnLevelEnd(0, isWin, true);
    const int levelId = journeyInfo ? journeyInfo->Id : 0;
    const int levelNum = journeyInfo ? journeyInfo->Level : 0;
    GameEvents::Log("journey_end",
                    {"score", NowScore(), "journey_id", levelId, "journey_level_id", levelNum,
                     "end_state", isWin ? 1 : 0, "duration", AnalyticsHelper::lastPlayDuration()});
    GameAnalytics::Highmere_LevelEnd(
        JourneyLevelId(), "Journey", isWin,
        fmt::format("Score:{0} Revive:{1}", NowScore(), playerData.playing.ReviveNum));
    if (isWin) {
        // Sent only for a win without a revive.
        if (playerData.playing.ReviveNum == 0)
            GameEvents::Log("level_end_first", LevelEndArgs(NowScore()));
        if (TileGame::haveInstance()) TileGame::Instance()->OnGameOver();
        // Advanced after the events, which must name the level just played and not the next one.
        if (journeyInfo) AdvanceJourney(*journeyInfo);
        FrameWork::PanelRequests::Show("DlgJourneyEnd", 0.5f);
    } else {
        FrameWork::PanelRequests::Show("DlgJourneyFailed");
    }
    playerData.playing.Clear();
    lstSnapshot.clear();
    Save();
}

// Writes both scores directly instead of through the setters, so both events fire even when the
// values are unchanged. With the flag already set, beating the guide's base score raises no high
// score event.
void TileGloble::OnGuideStart(const GuideLevel& guideLevel) {
    _gameMode = GameMode::Guide;
    _gameStatus = GameStatus::Playing;
    _getNewBestScore = true;
    const int v = guideLevel.BaseScore;
    playerData.playing.NowScore = v;
    playerData.BestScore = v;
    onNowScoreChange.Invoke(v, v);
    onBestScoreChange.Invoke(v, v);
    GameEvents::Log("guide_step", {"step", guideLevel.Id});
}

void TileGloble::OnGuideEnd() {
    // A level chosen before the guide continues as a journey, and the best score the guide put in
    // the record goes back to 0. Otherwise the classic game carries on with it.
    if (nowLevel) {
        _gameMode = GameMode::Journey;
        SetBestScore(0);
    } else {
        _gameMode = GameMode::Classic;
    }
    Save();
    GameEvents::Log("guide_end");
}

void TileGloble::LoadScene(const std::string& name) {
    engine::SceneManager::LoadScene(name);
}

void TileGloble::StartClassic() {
    _gameMode = GameMode::Classic;
    LoadScene("Game");
}

void TileGloble::StartJourney() {
    // A group that did not load (its loader logged it) has no level to start.
    if (!journeyInfo || journeyInfo->GroupLevels.Count() == 0) {
        engine::Log::Warning(fmt::format("[TileGloble] journey {0} has no levels to start",
                                         journeyInfo ? journeyInfo->Id : 0));
        engine::Toast::Show("This level cannot be played right now");
        return;
    }
    _gameMode = GameMode::Journey;
    collectItems.clear();
    // Brings the stored level into range before it is used to pick the level data.
    journeyInfo->ClampLevel();
    nowLevel = journeyInfo->GetNowLevel();
    // Fills the goals still open, item id to count. Other level types leave the map empty, which
    // JourneyTargetMet has to tell apart from a finished collection.
    if (nowLevel->Type == 1) {
        for (const auto& c : nowLevel->Target.Collects) collectItems[c.Id] = c.Count;
    }
    LoadScene("Game");
}

void TileGloble::BackHome() {
    // Set before the scene is requested, so the home screen finds it on opening.
    fromBack = true;
    LoadScene("Home");
}

void TileGloble::BackJourney() {
    showJourney = true;
    LoadScene("Home");
}

const CsvData::TbJourney* TileGloble::JourneyRow() {
    return journeyInfo ? CsvData::TbJourneyList::GetData(journeyInfo->Id) : nullptr;
}

// Without a table row the levels already held stay in place.
void TileGloble::ReloadGroupLevels(JourneyInfo& info) {
    if (const auto* row = CsvData::TbJourneyList::GetData(info.Id))
        info.GroupLevels = GroupLevels::LoadFromResoure(row->LevelCfg);
}

// The next journey is the one whose id is one higher: after 4 comes 5. A gap in the ids, or a row
// with an empty Puzzle, counts as no next journey.
const CsvData::TbJourney* TileGloble::NextJourneyRow() {
    if (!journeyInfo) return nullptr;
    const auto* row = CsvData::TbJourneyList::GetData(journeyInfo->Id + 1);
    return row && !row->Puzzle.empty() ? row : nullptr;
}

bool TileGloble::JourneysAllComplete() {
    return journeyInfo && journeyInfo->IsFinishAll && !NextJourneyRow();
}

// Replaces the record and saves it at once; with no next journey the record stays as it was.
void TileGloble::EnterNextJourney() {
    const auto* row = NextJourneyRow();
    if (!row) return;
    journeyInfo = JourneyInfo(row->ID);
    journeyInfo->GroupLevels = GroupLevels::LoadFromResoure(row->LevelCfg);
    SaveJourney();
}

// Removes the whole goal, not one item of it. When the last goal goes, the level is won; a
// repeated report then stops at the status test in EndJourney.
void TileGloble::OnCollectItemFinish(int itemId) {
    collectItems.erase(itemId);
    if (collectItems.empty()) EndJourney(true);
}

bool TileGloble::JourneyTargetMet() {
    if (_gameMode != GameMode::Journey || !nowLevel) return false;
    // When a level lists items, they alone decide and the score is ignored. The type test matters
    // because collectItems is filled only for type 1: for another type the map is empty from the
    // start and would look complete.
    if (!nowLevel->Target.Collects.empty()) return nowLevel->Type == 1 && collectItems.empty();
    return Rules::JourneyRules::ScoreTargetReached(NowScore(), nowLevel->Target.Score);
}

// Values that index tables or pick a path are brought into range: a stored file may hold
// anything.
void TileGloble::ClampLoaded(Tile::PlayerData& data) {
    // Both ends are allowed, so kBoardCount itself is kept, while -2 becomes 0.
    const int guide = std::clamp(data.GuideIndex, 0, GuideManager::kBoardCount);
    if (guide != data.GuideIndex) {
        engine::Log::Warning(
            fmt::format("[TileGloble] {0}: GuideIndex {1} is out of 0..{2}; using {3}", kSaveFile,
                        data.GuideIndex, GuideManager::kBoardCount, guide));
        data.GuideIndex = guide;
    }
}

// A journey the table no longer has (a shorter table, a damaged file) would leave the journey
// button dead: the nearest end of the table takes its place.
void TileGloble::ClampJourneyId(JourneyInfo& info) {
    const auto& rows = CsvData::TbJourneyList::List();
    // An empty table offers no id to fall back on, so the stored one is kept.
    if (rows.empty() || CsvData::TbJourneyList::GetData(info.Id)) return;
    // Scans for the lowest and highest id, so the order of the rows does not matter.
    int first = rows.front().ID;
    int last = first;
    for (const auto& row : rows) {
        first = std::min(first, row.ID);
        last = std::max(last, row.ID);
    }
    // Only an id below the first goes to the first; others, including one in a gap, go to the
    // last. With ids 1 to 10, 0 becomes 1 and 14 becomes 10.
    const int id = info.Id < first ? first : last;
    engine::Log::Warning(
        fmt::format("[TileGloble] {0}: journey {1} is not in the journey table; using journey {2}",
                    kJourneyFile, info.Id, id));
    info.Id = id;
}

void TileGloble::Load() {
    std::optional<Tile::PlayerData> loaded;
    if (FrameWork::SaveHelper::Load(kSaveFile, loaded, false) && loaded) {
        playerData = std::move(*loaded);
        // A game in progress is not resumed from the file.
        playerData.playing.Clear();
        AnalyticsHelper::Initialize();
        // A save file beside a lifetime count of 0 seeds the counts from PlayCount: 40 there makes
        // ClassicCount and allPlayCount 40 as well.
        if (AnalyticsHelper::allPlayCount == 0) {
            playerData.ClassicCount = playerData.PlayCount;
            AnalyticsHelper::allPlayCount = playerData.PlayCount;
            playerData.GuideIndex = 3;
        }
        AnalyticsHelper::CatchUpPlayCount(playerData.PlayCount);
    } else {
        playerData = Tile::PlayerData{};
    }
    ClampLoaded(playerData);
    std::optional<JourneyInfo> journey;
    if (FrameWork::SaveHelper::Load(kJourneyFile, journey, false) && journey) {
        journeyInfo = std::move(journey);
        // The id is settled first because the level group is found through its table row. If the
        // table is empty, there is no row and nothing is loaded.
        ClampJourneyId(*journeyInfo);
        if (CsvData::TbJourneyList::GetData(journeyInfo->Id)) {
            ReloadGroupLevels(*journeyInfo);
            // A stored level beyond the group, such as 6 of 5, moves on to the next journey if
            // there is one.
            if (journeyInfo->Level > journeyInfo->GroupLevels.Count()) EnterNextJourney();
        }
    }
}

// Puts each static member back to its starting value and drops the event subscribers. A member
// added to the class must be added here too, or its value outlives the reset.
void TileGloble::ResetStatics() {
    playerData = Tile::PlayerData{};
    lstSnapshot.clear();
    journeyInfo.reset();
    nowLevel.reset();
    classicLevelId = 0;
    collectItems.clear();
    fromBack = false;
    showJourney = false;
    _getNewBestScore = false;
    _gameMode = GameMode::Classic;
    _gameStatus = GameStatus::None;
    onGetNewHighScore.Clear();
    onBestScoreChange.Clear();
    onNowScoreChange.Clear();
}

}  // namespace Tile

TILEVO_REGISTER_RESET(Tile::TileGloble);
