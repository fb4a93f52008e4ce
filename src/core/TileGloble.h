#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/core/GameEnums.h"
#include "src/core/JourneyInfo.h"
#include "src/data/LevelData.h"
#include "src/data/PlayerData.h"
#include "src/toolkits/analytics/AnalyticsArg.h"

namespace CsvData {
struct TbJourney;
}

namespace Tile {

class GuideLevel;

std::string ToString(GameMode mode);

// The game's state hub: the player record with the game in progress, the journey progress,
// mode and status, the score properties and the undo snapshots. Static members only.
class TileGloble {
public:
    static constexpr const char* kSaveFile = "save.dat";
    static constexpr const char* kJourneyFile = "journey.dat";
    static constexpr size_t kMaxSnapshots = 4;

    // Score and status properties.
    static int NowScore();
    static void SetNowScore(int v);
    static int BestScore();
    static void SetBestScore(int v);
    static int ComboNum();
    static void SetComboNum(int v);
    static int ComboDropNum();
    static void SetComboDropNum(int v);
    static int EasyType();
    static void SetEasyType(int v);
    static bool useHardMode();
    static bool getNewBestScore() { return _getNewBestScore; }
    static void SetgetNewBestScore(bool v) { _getNewBestScore = v; }
    static GameMode gameMode() { return _gameMode; }
    static void SetgameMode(GameMode v) { _gameMode = v; }
    static GameStatus gameStatus() { return _gameStatus; }
    static void SetgameStatus(GameStatus v) { _gameStatus = v; }
    static Tile::PlayerData& PlayerData() { return playerData; }

    static inline std::vector<std::string> lstSnapshot;
    static inline std::optional<JourneyInfo> journeyInfo;
    static inline std::optional<LevelData> nowLevel;
    static inline int classicLevelId = 0;
    static inline std::map<int, int> collectItems;
    // Read by the home screen when it opens: reached from a game, and open on the journey page.
    static inline bool fromBack = false;
    static inline bool showJourney = false;

    static inline engine::Event<> onGetNewHighScore;
    static inline engine::Event<int, int> onBestScoreChange;
    static inline engine::Event<int, int> onNowScoreChange;

    static void Load();
    static void Save();
    static void SavePlayerData(bool save);
    static bool DoRevoke();
    static void OnGameStart(StartSource source);
    static void OnGameRevive();
    static void OnGameEnd();
    static void EndJourney(bool isWin);
    static void OnGuideStart(const GuideLevel& guideLevel);
    static void OnGuideEnd();
    static void StartClassic();
    static void StartJourney();
    static void BackHome();
    static void BackJourney();
    static void EnterNextJourney();
    // The record is at the last level of the last journey with a picture, and has won it.
    static bool JourneysAllComplete();
    // The journey table row of the record, or null without a record or row.
    static const CsvData::TbJourney* JourneyRow();
    // Loads the record's level group from its table row (the journey screens do this when they
    // show).
    static void ReloadGroupLevels(JourneyInfo& info);
    static void SaveJourney();
    static void OnCollectItemFinish(int itemId);
    // A journey level whose targets the current score and collected items meet.
    static bool JourneyTargetMet();
    // The keys of "level_end_first" and "level_end_final" for the current mode.
    static Vantor::Toolkits::AnalyticsArgs LevelEndArgs(int score);

    static void ResetStatics();

private:
    static void LoadScene(const std::string& name);
    static void CommitGameEnd(bool journeyWon);
    static void AdvanceJourney(JourneyInfo& info);
    static void ClampLoaded(Tile::PlayerData& data);
    static void ClampJourneyId(JourneyInfo& info);
    // The table row of the journey after the record's, when it has a picture to play for.
    static const CsvData::TbJourney* NextJourneyRow();

    static inline Tile::PlayerData playerData;
    static inline bool _getNewBestScore = false;
    static inline GameMode _gameMode = GameMode::Classic;
    static inline GameStatus _gameStatus = GameStatus::None;
};

}  // namespace Tile
