#include "app/tilevo-sim/SimCommand.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <fmt/format.h>

#include "app/tilevo-sim/JourneyRuns.h"
#include "app/tilevo-sim/ProgressBar.h"
#include "app/tilevo-sim/SimInputs.h"
#include "app/tilevo-sim/SimOutput.h"
#include "engine/core/Log.h"
#include "src/sim/SimRunner.h"
#include "src/sim/SimSummary.h"

namespace Tile::SimApp {

namespace {

constexpr const char* kUsage =
    "usage: tilevo-sim [--games N] [--bot greedy|search|random|player:SKILL] [--seed S]\n"
    "                  [--remote FILE] [--player FILE] [--journey ID[:LEVEL]] [--jobs J]\n"
    "                  [--out DIR] [--max-drops N]";

struct Options {
    Sim::RunOptions run;
    std::optional<std::filesystem::path> remote;
    std::optional<std::filesystem::path> player;
    std::filesystem::path out = "sim-out";
    int maxDrops = 0;
    int journey = 0;  // 0: classic
    int level = 0;    // 0: every level of the journey
};

template <typename T>
std::optional<T> ParseNumber(const std::string& text, T min) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min) return std::nullopt;
    return value;
}

// The options, or the message for a bad one.
std::optional<std::string> Parse(const std::vector<std::string>& args, Options& o) {
    o.run.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) return fmt::format("{0} wants a value", a);
        const std::string& v = args[++i];
        auto bad = [&](const char* wants) {
            return fmt::format("{0} wants {1}, got \"{2}\"", a, wants, v);
        };
        if (a == "--games") {
            const auto n = ParseNumber<int>(v, 1);
            if (!n) return bad("a whole number of games, 1 or more");
            o.run.games = *n;
        } else if (a == "--bot") {
            std::string problem;
            const auto bot = Sim::ParseBot(v, problem);
            if (!bot) return fmt::format("{0}: {1}", a, problem);
            o.run.bot = *bot;
        } else if (a == "--seed") {
            const auto n = ParseNumber<uint32_t>(v, 0);
            if (!n) return bad("an integer from 0 to 4294967295");
            o.run.seed = *n;
        } else if (a == "--jobs") {
            const auto n = ParseNumber<int>(v, 1);
            if (!n) return bad("a number of threads, 1 or more");
            o.run.jobs = *n;
        } else if (a == "--max-drops") {
            const auto n = ParseNumber<int>(v, 0);
            if (!n) return bad("a number of drops, 0 (no cap) or more");
            o.maxDrops = *n;
        } else if (a == "--journey") {
            const size_t colon = v.find(':');
            const auto id = ParseNumber<int>(v.substr(0, colon), 1);
            const auto level = colon == std::string::npos
                                   ? std::optional<int>(0)
                                   : ParseNumber<int>(v.substr(colon + 1), 1);
            if (!id || !level) return bad("a journey id and maybe a level, ID[:LEVEL]");
            o.journey = *id;
            o.level = *level;
        } else if (a == "--remote") {
            o.remote = v;
        } else if (a == "--player") {
            o.player = v;
        } else if (a == "--out") {
            o.out = v;
        } else {
            return fmt::format("unknown option {0}", a);
        }
    }
    return std::nullopt;
}

// Generators log a line when a game's difficulty rises; thousands of games would drown the
// errors that matter, so only errors reach the console.
class ErrorsOnlySink final : public engine::LogSink {
public:
    void Write(const engine::LogLine& line) override {
        if (line.level == engine::LogLevel::Error) console.Write(line);
    }
    engine::ConsoleLogSink console;
};

}  // namespace

int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  bool terminal) {
    Options options;
    if (const auto problem = Parse(args, options)) {
        err << "tilevo-sim: " << *problem << "\n" << kUsage << "\n";
        return 2;
    }
    Sim::SimRules rules;
    std::vector<Sim::SimLevel> levels;
    try {
        if (options.remote) ApplyRemoteFile(*options.remote);
        rules = SnapshotRules();
        if (options.player) rules.player = ReadPlayerFile(*options.player);
        if (options.journey) {
            levels = JourneyLevels(options.journey);
            if (options.level > static_cast<int>(levels.size()))
                throw InputError(fmt::format("journey {0} has no level {1} (it has {2})",
                                             options.journey, options.level, levels.size()));
            if (options.level) levels = {levels[static_cast<size_t>(options.level - 1)]};
        }
    } catch (const InputError& e) {
        err << "tilevo-sim: " << e.what() << "\n";
        return 2;
    }
    rules.maxDrops = options.maxDrops;
    if (rules.reviveLimit == 0 && rules.maxDrops == 0) {
        // The revive's small shapes always fit, so only a cap can end such a game.
        err << "tilevo-sim: revive_limit 0 lets every game revive for ever; give --max-drops\n";
        return 2;
    }
    if (const std::string problem = CheckOutputFolder(options.out); !problem.empty()) {
        err << "tilevo-sim: " << problem << "\n";
        return 2;
    }

    engine::Log::SetSink(std::make_shared<ErrorsOnlySink>());
    Sim::PrepareProcess();
    ProgressBar bar(err, terminal);
    options.run.progress = [&bar](int done, int total) { bar.Show(done, total); };
    const auto began = std::chrono::steady_clock::now();
    std::vector<Sim::GameRecord> games;
    std::vector<LevelRun> levelRuns;
    if (options.journey)
        levelRuns = RunLevels(rules, levels, std::max(options.level, 1), options.run, &games);
    else
        games = Sim::RunGames(rules, options.run);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    bar.Finish();

    nlohmann::ordered_json summary;
    summary["bot"] = Sim::BotName(options.run.bot);
    summary["seed"] = options.run.seed;
    summary["max_drops"] = options.maxDrops;
    summary.update(Sim::Summarize(games));
    if (options.journey) summary["journey"] = LevelsJson(options.journey, levelRuns);
    try {
        WriteTables(options.out, summary, games);
        if (options.journey) WriteLevelTable(options.out, levelRuns);
    } catch (const std::exception& e) {
        err << "tilevo-sim: " << e.what() << "\n";
        return 2;
    }
    std::string title = fmt::format("{0} games, {1} bot, seed {2}", games.size(),
                                    Sim::BotName(options.run.bot), options.run.seed);
    if (options.player) title += ", player " + options.player->stem().string();
    std::string problem = DrawPlots(options.out, title);
    if (problem.empty() && options.journey)
        problem =
            DrawWinRates(options.out, fmt::format("journey {0}, {1}", options.journey, title));
    if (!problem.empty()) {
        err << "tilevo-sim: " << problem << "\n";
        return 1;
    }
    out << fmt::format(
        "{0} games in {1:.3f} s on {2} threads, mean score {3}, median {4}; "
        "results in {5}\n",
        games.size(), took.count(), options.run.jobs, summary["score"]["mean"].dump(),
        summary["score"]["median"].dump(), options.out.string());
    return 0;
}

}  // namespace Tile::SimApp
