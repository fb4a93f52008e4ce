/*
 * Plays journey levels one after another through the simulator and reports how often each is won.
 * RunLevels does the playing, keeps a summary per level and can also collect the single games.
 * LevelsJson turns those summaries into JSON, while SimulateShippedJourneys sets up its own rules
 * and options, runs every journey and prints its lines as it goes.
 */
#include "app/tilevo-sim/JourneyRuns.h"

#include <thread>

#include <fmt/format.h>

#include "app/tilevo-sim/SimInputs.h"
#include "engine/core/Log.h"

namespace Tile::SimApp {

std::vector<LevelRun> RunLevels(Sim::SimRules rules, const std::vector<Sim::SimLevel>& levels,
                                int firstLevel, const Sim::RunOptions& options,
                                std::vector<Sim::GameRecord>* games) {
    std::vector<LevelRun> runs;
    const int total = options.games * static_cast<int>(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        const int level = firstLevel + static_cast<int>(i);
        // rules is this function's own copy, so switching the level in it does not reach the
        // caller.
        rules.journeyLevel = levels[i];
        Sim::RunOptions run = options;
        // Numbers games by place in the journey: with 100 games a level, level 3 starts at game
        // 200 whether it is played alone or after levels 1 and 2.
        run.firstGame = (level - 1) * options.games;
        // Counts games played in this call, unlike firstGame, so progress starts at 0 even when
        // firstLevel is 3.
        const int before = static_cast<int>(i) * options.games;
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
        // A level with things to collect is reported by those counts alone, and its score target
        // is left out.
        if (r.data.collects.empty()) {
            target["score"] = r.data.targetScore;
        } else {
            for (const auto& [item, count] : r.data.collects)
                target["collect"][std::to_string(item)] = count;
        }
        // The win rate keeps four decimals and the mean two, so 2 wins in 3 games give 0.6667.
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

int SimulateShippedJourneys(int games, std::ostream& out, std::ostream& err) {
    // Sets the log sink for the whole process, and it is not put back afterwards.
    engine::Log::SetSink(nullptr);
    Sim::PrepareProcess();
    Sim::SimRules rules = SnapshotRules();
    // A player past the novice games, as most journey players are.
    rules.player.allPlayCount = 10;
    rules.player.continuousLoginDays = 1;
    Sim::RunOptions options;
    options.games = games;
    options.bot = Sim::BotKind::Search;
    // A fixed seed, so repeated runs start from the same one.
    options.seed = 14;
    // hardware_concurrency may return 0 when the count is unknown, and at least one thread is
    // needed.
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    try {
        for (int id : JourneyIds()) {
            for (const LevelRun& r : RunLevels(rules, JourneyLevels(id), 1, options, nullptr))
                out << fmt::format("journey {0} level {1}: win rate {2:.2f} ({3}/{4})\n", id,
                                   r.level, r.result.winRate, r.result.wins, r.result.games);
        }
    } catch (const InputError& e) {
        err << "tilevo-levels: " << e.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace Tile::SimApp
