#pragma once

#include <map>
#include <optional>
#include <vector>

#include "src/data/CloudRecords.h"
#include "src/logic/RuleInputValues.h"

namespace Tile::Sim {

// The fields of the player record a game's start reads, plus the two analytics counts.
struct SimPlayer {
    int BestScore = 0;
    int PlayCount = 0;
    int ClassicCount = 0;
    int ClassicNoBestNum = 0;
    int ClassicEasyNum = 0;
    bool isHardMode = false;
    int ClassicNormalNum = 0;
    int ClassicHardNum = 0;
    // Games played in every mode (novices are those with few) and the daily login streak.
    int allPlayCount = 0;
    int continuousLoginDays = 0;
};

// One prepared board: map[y * 8 + x], with the target of a journey level.
struct SimLevel {
    int id = 0;
    std::vector<int> map;
    // Journey levels: with collects the level is won by collecting them, else by the score.
    int targetScore = 0;
    std::map<int, int> collects;  // item id to count
    // Offered shapes carry the items still asked for (the level type 1).
    bool itemsOnShapes = false;
};

// Everything a simulated game reads besides its seed: a snapshot of the remote settings and
// tables, shared read-only by every worker thread.
struct SimRules {
    Logic::RuleSettingsValues generator;
    Logic::ShapeGradeValues grades;
    RandomRuleCfg randomRule;
    HardModeCfg hardMode;
    int reviveLimit = 2;
    // The chance that no rewarded video is ready when a revive past the first is offered.
    double noVideoChance = 0;
    bool classicDefault = true;
    std::vector<SimLevel> defaultBoards;
    SimPlayer player;
    // A journey level played instead of a classic game.
    std::optional<SimLevel> journeyLevel;
    // A game stops after this many drops (0: no cap).
    int maxDrops = 0;
};

}  // namespace Tile::Sim
