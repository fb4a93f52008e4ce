/*
 * Plays the games of one configuration and fills its output folder. ReadBaseInputs reads the files
 * named in the options, RulesFor lays a configuration over them and takes a snapshot as rules, and
 * PlayConfiguration plays by those rules and writes the results. The remote settings are state
 * shared by the whole program: ReadBaseInputs changes them for good and RulesFor for a moment, so
 * ReadBaseInputs comes first and RulesFor must not run on two threads at once. Bad input and
 * failed writes are thrown, while a plot that cannot be drawn is only reported.
 */
#include "app/tilevo-sim/SimRun.h"

#include <chrono>
#include <future>

#include <fmt/format.h>

#include "app/tilevo-sim/GamesTable.h"
#include "app/tilevo-sim/JourneyRuns.h"
#include "app/tilevo-sim/SimInputs.h"
#include "app/tilevo-sim/SimOutput.h"
#include "app/tilevo-sim/SimPlots.h"
#include "src/sim/SimRunner.h"
#include "src/sim/SimSummary.h"

namespace Tile::SimApp {

namespace {

// Keeps the contents beside the name, so summary.json shows what a run used even if the file is
// edited later.
nlohmann::ordered_json FileInput(const std::filesystem::path& file, const nlohmann::json& given) {
    return {{"file", file.string()}, {"contents", given}};
}

// Slot 0 is the score, slot 1 the drops, and figure f goes to slot 2 + f. ComparedFigureNames has
// to list its names in this same order, or values would appear under the wrong name.
GameValues ValuesOf(const Sim::GameRecord& g) {
    GameValues v{};
    v[0] = g.score;
    v[1] = g.drops;
    for (int f = 0; f < Sim::kFigures; ++f)
        v[static_cast<size_t>(2 + f)] =
            static_cast<int32_t>(Sim::FigureOf(g, static_cast<Sim::Figure>(f)));
    return v;
}

}  // namespace

std::vector<std::string> ComparedFigureNames() {
    std::vector<std::string> names = {"score", "drops"};
    for (int f = 0; f < Sim::kFigures; ++f)
        names.push_back(Sim::FigureName(static_cast<Sim::Figure>(f)));
    return names;
}

BaseInputs ReadBaseInputs(const SimOptions& o) {
    BaseInputs base;
    nlohmann::ordered_json& in = base.inputs;
    in["games"] = o.run.games;
    in["bot"] = Sim::BotName(o.run.bot);
    in["seed"] = o.run.seed;
    in["max_drops"] = o.maxDrops;
    // Journey 0 and level 0 are written as null, so a reader of the summary does not take them for
    // real ids.
    in["journey"] = o.journey ? nlohmann::ordered_json(o.journey) : nlohmann::ordered_json();
    in["level"] = o.level ? nlohmann::ordered_json(o.level) : nlohmann::ordered_json();
    // Set to null first so that both keys are present when no file is given.
    in["remote"] = nullptr;
    in["player"] = nullptr;
    if (o.remote) {
        const nlohmann::json remote = ReadJsonFile(*o.remote);
        // Not undone here: these settings stay in force as the base that RulesFor starts from.
        ApplyRemoteJson(o.remote->string(), remote);
        in["remote"] = FileInput(*o.remote, remote);
    }
    if (o.player) {
        const nlohmann::json player = ReadJsonFile(*o.player);
        base.player = PlayerFromJson(o.player->string(), player);
        in["player"] = FileInput(*o.player, player);
    }
    if (o.journey) {
        base.levels = JourneyLevels(o.journey);
        if (o.level > static_cast<int>(base.levels.size()))
            throw InputError(fmt::format("journey {0} has no level {1} (it has {2})", o.journey,
                                         o.level, base.levels.size()));
        // Levels count from 1, so level 3 is element 2. The braces copy that element before the
        // old list is replaced. PlayConfiguration gets the level's real number from o.level, as
        // the list now has a single entry.
        if (o.level) base.levels = {base.levels[static_cast<size_t>(o.level - 1)]};
    }
    return base;
}

Sim::SimRules RulesFor(const SimOptions& o, const BaseInputs& base, const Configuration& c) {
    const std::vector<CloudConfig::Value> saved = SaveRemote();
    Sim::SimRules rules;
    // The saved settings are put back on both ways out. Otherwise a configuration's values, or
    // half of a bad file's, would leak into the rules of the next one.
    try {
        if (!c.remote.empty()) ApplyRemoteJson(c.label, c.remote);
        rules = SnapshotRules();
    } catch (...) {
        RestoreRemote(saved);
        throw;
    }
    RestoreRemote(saved);
    rules.player = c.player.empty() ? base.player : PlayerFromJson(c.label, c.player, base.player);
    rules.maxDrops = o.maxDrops;
    // The revive's small shapes always fit, so only a cap can end such a game.
    if (rules.reviveLimit == 0 && rules.maxDrops == 0)
        throw InputError(
            fmt::format("{0}revive_limit 0 lets every game revive for ever; give --max-drops",
                        c.label.empty() ? "" : c.label + ": "));
    return rules;
}

RunResult PlayConfiguration(const SimOptions& o, const BaseInputs& base, const Configuration& c,
                            const Sim::SimRules& rules, const std::filesystem::path& dir,
                            bool keepGames, ProgressBar& bar, std::string& plotProblem) {
    // Checked before the first game, so an unusable folder does not cost a whole run.
    if (const std::string problem = CheckOutputFolder(dir); !problem.empty())
        throw std::runtime_error(problem);
    RunResult result;
    Sim::SimTally tally;
    // A copy, because it is given pointers and references to this call's tally and bar.
    Sim::RunOptions run = o.run;
    run.tally = &tally;
    run.progress = [&bar](int done, int total) { bar.Show(done, total); };
    const bool journey = o.journey != 0;
    const int firstLevel = std::max(o.level, 1);
    std::vector<LevelRun> levelRuns;
    // Made now, its fonts are ready when the games are done.
    PlotDrawing plots;
    const auto began = std::chrono::steady_clock::now();
    GamesTable table(dir / "games.csv", GamesTableHeader(journey));
    int rows = 0;
    {
        if (journey) {
            std::vector<Sim::GameRecord> games;
            levelRuns = RunLevels(rules, base.levels, firstLevel, run, &games);
            rows = static_cast<int>(games.size());
            for (int i = 0; i < rows; ++i) {
                const Sim::GameRecord& g = games[static_cast<size_t>(i)];
                // Relies on RunLevels giving the games level by level, o.run.games for each: with
                // 1000 games from level 1, row 999 is level 1 and row 1000 is level 2.
                table.Put(i, GameRow(i, g, firstLevel + i / o.run.games));
                if (keepGames) result.games.push_back(ValuesOf(g));
            }
        } else {
            rows = o.run.games;
            // Sized before the play so that each worker can fill its own element by index; growing
            // the vector from several threads would be a data race.
            if (keepGames) result.games.resize(static_cast<size_t>(rows));
            // Rows are made on the workers; the table's thread writes them while the play goes on.
            Sim::PlayGames(rules, run, [&](int i, Sim::GameRecord&& g) {
                table.Put(i, GameRow(i, g, 0));
                if (keepGames) result.games[static_cast<size_t>(i)] = ValuesOf(g);
            });
        }
    }
    // Taken before the plots and summary, so it measures the play and the making of the rows.
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    bar.Finish();

    // The plots draw and games.csv syncs while the summary is made and the other files written.
    std::string title = fmt::format("{0} games, {1} bot, seed {2}", tally.Games(),
                                    Sim::BotName(o.run.bot), o.run.seed);
    if (o.player) title += ", player " + o.player->stem().string();
    if (!c.label.empty()) title += ", " + c.label;
    // Start takes its own copy of the bins, since WriteTables reads them here while the plots are
    // being drawn.
    const PlotBins bins = MakePlotBins(tally);
    plots.Start(dir, title, bins);
    // Uses table and rows by reference. Both are declared before csv, so if a later step throws,
    // the future's destructor waits for this thread while they still exist.
    std::future<void> csv = std::async(std::launch::async, [&] { table.Finish(rows); });

    nlohmann::ordered_json& summary = result.summary;
    summary["bot"] = Sim::BotName(o.run.bot);
    summary["seed"] = o.run.seed;
    summary["max_drops"] = o.maxDrops;
    summary.update(Sim::Summarize(tally));
    if (journey) summary["journey"] = LevelsJson(o.journey, levelRuns);
    // A copy, so that the entry for this configuration does not end up in the shared base inputs.
    nlohmann::ordered_json inputs = base.inputs;
    if (!c.label.empty())
        inputs["configuration"] = {{"label", c.label}, {"remote", c.remote}, {"player", c.player}};
    summary["inputs"] = inputs;

    WriteTables(dir, summary, bins, title);
    // Rethrows a failure from writing games.csv, which would otherwise be lost with the future.
    csv.get();
    if (journey) WriteLevelTable(dir, levelRuns);
    // Handed back rather than thrown, because the tables are already written and stay useful
    // without a plot. The win rate plot is tried only if the others succeeded, so the first
    // problem is the one kept.
    plotProblem = plots.Finish();
    if (plotProblem.empty() && journey)
        plotProblem = DrawWinRates(dir, fmt::format("journey {0}, {1}", o.journey, title));
    return result;
}

}  // namespace Tile::SimApp
