#pragma once

#include <functional>
#include <optional>

#include "engine/core/Random.h"
#include "src/data/CloudRecords.h"

namespace Tile::Rules {

// Why a game has the difficulty it has (the `EasyType` of the game in progress).
enum class EasyType { Normal = 0, Novice = 1, BestEasy = 2 };

// What the start of a game reads of the player.
struct StartInputs {
    bool classic = true;
    int bestScore = 0;
    int classicEasyNum = 0;
    // Games played in every mode, the analytics count.
    int allPlayCount = 0;
    // The wave position of the previous game of this scene.
    float lastRateVal = 0;
};

struct StartPhase {
    float rate = 1;
    EasyType easyType = EasyType::Normal;
    float lastRateVal = 0;
};

enum class HardModeStart { Keep, SwitchOff, Reset };

// The choices a game makes as it starts: the difficulty rate and its phase, the hard mode and
// the pre-filled classic board.
class StartRules {
public:
    using RateCurve = std::function<float(float)>;
    static constexpr float kRateOffset = 0.13f;
    // Experienced players may start a classic game on a pre-filled board.
    static constexpr int kDefaultBoardMinGames = 2;
    static constexpr int kDefaultBoardMinBest = 3000;

    // A sine-squared wave from 0 at phase 0 up to 0.3 at phase 0.5 and back to 0 at phase 1.
    static float DefaultRateCurve(float phase);

    // Classic players in the easy phase get a rate from their best score (never below the
    // wave); novices a fixed wave position; everyone else walks the wave by rateOffset a game.
    static StartPhase ChoosePhase(const StartInputs& in, const RandomRuleCfg& rule,
                                  const RateCurve& curve, float rateOffset);
    // The hard mode is off while the remote switch is off and starts over after a break in
    // the daily logins.
    static HardModeStart HardModeAtStart(const HardModeCfg& hard, int continuousLoginDays);
    static bool UseHardMode(bool isHardMode, int classicCount, const HardModeCfg& hard) {
        return isHardMode && classicCount > hard.valueX;
    }
    // Whether a classic game starts on a pre-filled board.
    static bool UsesDefaultBoard(bool classicDefault, int classicCount, int bestScore) {
        return classicDefault && classicCount > kDefaultBoardMinGames &&
               bestScore >= kDefaultBoardMinBest;
    }
    // The index of the board drawn from random among `boards`; none (and no draw) without any.
    static std::optional<int> PickDefaultBoard(int boards, engine::Random& random) {
        if (boards <= 0) return std::nullopt;
        return random.Range(0, boards);
    }
};

}  // namespace Tile::Rules
