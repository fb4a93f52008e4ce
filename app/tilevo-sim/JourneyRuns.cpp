/*
 * Plays journey levels through the simulator and condenses the games into win rates and JSON.
 * SimLevelOf and JourneyPlayRules prepare the input, and RunLevels plays the levels one after
 * another, giving each its own range of game numbers. LevelsJson formats those results, while
 * LevelWinRate is a run of a single level.
 */
#include "app/tilevo-sim/JourneyRuns.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/tilevo-sim/SimInputs.h"

namespace Tile::SimApp {

namespace {

// Games of one level take seeds from their own block, so that levels never share games.
constexpr int kLevelSeedBlock = 1 << 20;

// One revive video in ten is not there when asked for (the ad stand-ins' fill of 0.9).
constexpr double kNoVideoChance = 0.1;

}  // namespace

Sim::SimLevel SimLevelOf(const LevelData& level) {
    Sim::SimLevel sim{level.Id, level.Map, level.Target.Score, {}, level.Type == 1};
    // Entries with the same item add up: counts of 10 and 5 for one id become 15.
    for (const TargetCollect& c : level.Target.Collects) sim.collects[c.Id] += c.Count;
    return sim;
}

Sim::SimRules JourneyPlayRules() {
    Sim::SimRules rules = SnapshotRules();
    rules.player.allPlayCount = 10;
    rules.player.continuousLoginDays = 1;
    rules.noVideoChance = kNoVideoChance;
    return rules;
}

// The rules come by value because each round overwrites their journeyLevel.
std::vector<LevelRun> RunLevels(Sim::SimRules rules, const std::vector<Sim::SimLevel>& levels,
                                int firstLevel, const Sim::RunOptions& options,
                                std::vector<Sim::GameRecord>* games) {
    std::vector<LevelRun> runs;
    const int total = options.games * static_cast<int>(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        const int level = firstLevel + static_cast<int>(i);
        rules.journeyLevel = levels[i];
        Sim::RunOptions run = options;
        // Level 3 starts at 2 * 1048576 = 2097152 however few games are asked for. Asking for more
        // than a block widens the spacing, so the ranges still do not overlap. The product is an
        // int, so with the normal block the level number must not exceed 2048.
        run.firstGame = (level - 1) * std::max(options.games, kLevelSeedBlock);
        const int before = static_cast<int>(i) * options.games;
        // Each run counts from zero, so the games of earlier levels are added: at 100 games a
        // level, 30 done in the third level reports 230.
        if (options.progress)
            run.progress = [&options, before, total](int done, int) {
                options.progress(before + done, total);
            };
        std::vector<Sim::GameRecord> played = Sim::RunGames(rules, run);
        runs.push_back({level, levels[i], Sim::SummarizeLevel(played)});
        if (games) games->insert(games->end(), played.begin(), played.end());
    }
    return runs;
}

nlohmann::ordered_json LevelsJson(int journeyId, const std::vector<LevelRun>& runs) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelRun& r : runs) {
        nlohmann::ordered_json target;
        // A level with collect targets lists those alone, and its score target is left out.
        if (r.data.collects.empty()) {
            target["score"] = r.data.targetScore;
        } else {
            for (const auto& [item, count] : r.data.collects)
                target["collect"][std::to_string(item)] = count;
        }
        // Rates keep four decimals and the mean two: 0.45678 becomes 4567.8, then 4568, then
        // 0.4568.
        levels.push_back({{"level", r.level},
                          {"id", r.data.id},
                          {"target", target},
                          {"games", r.result.games},
                          {"wins", r.result.wins},
                          {"win_rate", std::round(r.result.winRate * 10000) / 10000},
                          {"drops_to_win_median", r.result.dropsToWin.median},
                          {"drops_to_win_mean", std::round(r.result.dropsToWin.mean * 100) / 100}});
    }
    return {{"id", journeyId}, {"levels", levels}};
}

// The number selects the same game numbers the level has in a full run, so the two rates are
// comparable. One level in gives one run out, so front always has an element.
double LevelWinRate(const Sim::SimRules& rules, const Sim::SimLevel& level, int number,
                    const Sim::RunOptions& options) {
    return RunLevels(rules, {level}, number, options, nullptr).front().result.winRate;
}

}  // namespace Tile::SimApp
