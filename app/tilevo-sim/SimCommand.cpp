/*
 * Runs one simulator command from its arguments to an exit status. The options become a list of
 * configurations (one for a plain run, one per compared file, or those of a sweep), each with
 * rules built up front. They are then played in list order, and the results feed either the
 * comparison tables or the sweep table and its plot. A plot that cannot be drawn is remembered
 * rather than thrown, so it does not stop the tables.
 */
#include "app/tilevo-sim/SimCommand.h"

#include <fmt/format.h>

#include "app/tilevo-sim/ProgressBar.h"
#include "app/tilevo-sim/SimCompare.h"
#include "app/tilevo-sim/SimInputs.h"
#include "app/tilevo-sim/SimOptions.h"
#include "app/tilevo-sim/SimOutput.h"
#include "app/tilevo-sim/SimRun.h"
#include "app/tilevo-sim/SimSweep.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "src/sim/SimRunner.h"

namespace Tile::SimApp {

namespace {

// Generators log a line when a game's difficulty rises; thousands of games would drown the
// errors that matter, so only errors reach the console.
class ErrorsOnlySink final : public engine::LogSink {
public:
    void Write(const engine::LogLine& line) override {
        if (line.level == engine::LogLevel::Error) console.Write(line);
    }
    engine::ConsoleLogSink console;
};

// A compared file is a player file when every key is a player field, else remote settings.
Configuration ComparedFile(const std::filesystem::path& file) {
    const nlohmann::json given = ReadJsonFile(file);
    // The label is the file's path as given; it later heads the result line and names the run in
    // the comparison text.
    Configuration c{file.string()};
    // The file is taken whole: a single key that is no player field makes all of it remote
    // settings, so one file cannot mix the two kinds.
    if (IsPlayerJson(given))
        c.player = given;
    else
        c.remote = given;
    return c;
}

// Throws when the write fails; the catch in RunSimCommand turns that into a message on err and
// status 2.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    if (!engine::AtomicFile::Write(file, text))
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  bool terminal) {
    SimOptions options;
    if (const auto problem = ParseOptions(args, options)) {
        err << "tilevo-sim: " << *problem << "\n" << kUsage;
        return 2;
    }
    if (options.help) {
        out << kUsage;
        return 0;
    }
    // Every configuration is read and checked before any game is played.
    BaseInputs base;
    std::vector<Configuration> configurations;
    // Runs parallel to configurations: rules[i] is built from configurations[i], and the play loop
    // relies on the shared index.
    std::vector<Sim::SimRules> rules;
    try {
        base = ReadBaseInputs(options);
        if (!options.compare.empty())
            for (const auto& file : options.compare) configurations.push_back(ComparedFile(file));
        else if (options.sweep)
            configurations = SweepConfigurations(*options.sweep);
        else
            configurations.push_back({});
        for (const Configuration& c : configurations) rules.push_back(RulesFor(options, base, c));
    } catch (const InputError& e) {
        err << "tilevo-sim: " << e.what() << "\n";
        return 2;
    }
    if (const std::string problem = CheckOutputFolder(options.out); !problem.empty()) {
        err << "tilevo-sim: " << problem << "\n";
        return 2;
    }

    engine::Log::SetSink(std::make_shared<ErrorsOnlySink>());
    Sim::PrepareProcess();
    ProgressBar bar(err, terminal);
    // A lone configuration with an empty label is the plain run: it writes straight into
    // options.out and its result line carries no label.
    const bool single = configurations.size() == 1 && configurations.front().label.empty();
    std::vector<RunResult> results;
    std::string plotProblem;
    try {
        for (size_t i = 0; i < configurations.size(); ++i) {
            const std::filesystem::path dir =
                single ? options.out
                : options.compare.empty()
                    ? ConfigurationFolder(options.out, configurations[i].label)
                    : options.out / (i == 0 ? "a" : "b");
            std::string problem;
            results.push_back(PlayConfiguration(options, base, configurations[i], rules[i], dir,
                                                !options.compare.empty(), bar, problem));
            // Keeps only the first plot problem. The remaining configurations are still played,
            // and the problem is reported once at the end.
            if (plotProblem.empty()) plotProblem = problem;
            const nlohmann::ordered_json& s = results.back().summary;
            out << fmt::format(
                "{0}{1} games in {2:.3f} s on {3} threads, mean score {4}, median {5}; "
                "results in {6}\n",
                single ? "" : configurations[i].label + ": ", s["games"].dump(),
                results.back().seconds, options.run.jobs, s["score"]["mean"].dump(),
                s["score"]["median"].dump(), dir.string());
        }
        // Reads results[0] and results[1], so options.compare must hold two files by now. They are
        // A and B in the order given, matching the folders a and b.
        if (!options.compare.empty()) {
            WriteText(options.out / "compare.csv", CompareCsv(results[0].games, results[1].games));
            WriteText(options.out / "compare.md",
                      CompareMarkdown(results[0].games, results[1].games));
            out << CompareText(configurations[0].label, configurations[1].label, results[0].games,
                               results[1].games);
        } else if (options.sweep) {
            std::vector<nlohmann::ordered_json> summaries;
            for (const RunResult& r : results) summaries.push_back(r.summary);
            WriteText(options.out / "sweep.csv", SweepCsv(*options.sweep, summaries));
            std::vector<std::string> figures;
            // The figure names come from the first summary alone, so the plot relies on the other
            // summaries having the same figures.
            for (const auto& [name, figure] : SweepFigures(summaries.front()))
                figures.push_back(name);
            // Skipped after an earlier plot problem, which would otherwise be overwritten by this
            // result.
            if (plotProblem.empty())
                plotProblem = DrawSweep(
                    options.out,
                    fmt::format("{0} bot, {1} games per value, seed {2}",
                                Sim::BotName(options.run.bot), options.run.games, options.run.seed),
                    *options.sweep, figures);
            out << fmt::format("sweep of {0} over {1} values; table in {2}\n", options.sweep->key,
                               options.sweep->values.size(), (options.out / "sweep.csv").string());
        }
    } catch (const std::exception& e) {
        err << "tilevo-sim: " << e.what() << "\n";
        return 2;
    }
    // The tables are written by this point, so a plot problem changes the exit status but loses no
    // numbers.
    if (!plotProblem.empty()) {
        err << "tilevo-sim: " << plotProblem << "\n";
        return 1;
    }
    return 0;
}

}  // namespace Tile::SimApp
