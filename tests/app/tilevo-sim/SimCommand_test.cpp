/*
 * Drives the simulator's command line inside the test process, from the argument list to the exit
 * status, the text on both streams and the files left in the output folder. A test writes its JSON
 * inputs into a temporary folder, passes their paths to `Run`, then checks status and streams, or
 * reads back the summary, tables and plots. The streams hold the latest run alone, so they are
 * checked before the next call. Settings, board and log live in statics that outlast a test, so
 * the fixture resets them between tests, and the settings also before a run.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/tilevo-sim/JourneyRuns.h"
#include "app/tilevo-sim/SimCommand.h"
#include "engine/core/Log.h"
#include "src/data/CloudConfig.h"
#include "src/logic/LogicBoard.h"

namespace {

namespace fs = std::filesystem;

class SimCommandTest : public ::testing::Test {
protected:
    SimCommandTest() {
        // The process id keeps test processes running side by side out of each other's folders.
        // Tests within one process share the name, which works because they run one after another.
        dir_ = fs::temp_directory_path() / ("tilevo-sim-test-" + std::to_string(::getpid()));
        // Output left from an earlier process with the same id would upset the checks that a
        // folder or summary does not exist.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~SimCommandTest() override {
        // Settings taken from a remote file would otherwise carry over into whichever test runs
        // next in this process.
        Tile::CloudConfig::ResetStatics();
        Tile::Logic::LogicBoard::ResetStatics();
        engine::Log::ResetStatics();
        // With an error code, a failed removal is reported there instead of thrown; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Writes an input file and gives back its path in the form the command line takes. The
    // temporary stream closes at the end of its statement, so the text is on disk before the path
    // is used. A second call with the same name replaces the contents.
    std::string File(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }

    // Runs the command once, with arguments that leave out the program's name, and returns its
    // exit status. Tests call it repeatedly, so both streams are emptied and the settings reset
    // first: a message or a revive limit from the run before cannot satisfy or disturb the next
    // checks.
    int Run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        Tile::CloudConfig::ResetStatics();
        // The last argument says that output does not go to a terminal, which keeps a successful
        // run silent on the error stream.
        return Tile::SimApp::RunSimCommand(args, out_, err_, false);
    }

    fs::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(SimCommandTest, BadInputNamesTheFileAndKeyAndSimulatesNothing) {
    struct Case {
        const char* option;
        const char* file;
        // Null means the file is not created, for the case of a path that cannot be read.
        const char* text;
        const char* says;
    };
    // The cases go from broken syntax through wrong shape, unknown key and wrong type to numbers
    // out of range. A JSON-valued setting may be an object or a string holding JSON, and both
    // forms must name the inner field, as in `hard_mode_cfg.valueM`. 4294967297 is 2^32 + 1: cut
    // to 32 bits it would turn into 1, a plausible revive limit, so it has to be refused before it
    // is narrowed.
    const Case cases[] = {
        {"--remote", "r1.json", "{\"revive_limit\": ", "not JSON"},
        {"--remote", "r2.json", "[1, 2]", "expects a JSON object"},
        {"--remote", "r3.json", R"({"revive_limt": 1})", "unknown remote key \"revive_limt\""},
        {"--remote", "r4.json", R"({"revive_limit": "two"})",
         "key \"revive_limit\" takes an integer"},
        {"--remote", "r5.json", R"({"classic_default": 1})",
         "key \"classic_default\" takes true or false"},
        {"--remote", "r6.json", R"({"random_rule_cfg": {"roleTyp": 1}})",
         "key \"random_rule_cfg.roleTyp\" is not a field"},
        {"--remote", "r7.json", R"({"hard_mode_cfg": "{\"valueM\": 1.5}"})",
         "key \"hard_mode_cfg.valueM\" takes an integer"},
        {"--remote", "r8.json", R"({"diff_rate_classic": true})", "takes a number"},
        // Numbers of the right kind that the setting or field cannot hold.
        {"--remote", "r9.json", R"({"revive_limit": 4294967297})",
         "key \"revive_limit\" takes an integer the setting holds, not 4294967297"},
        {"--remote", "r10.json", R"({"revive_limit": -99999999999})",
         "key \"revive_limit\" takes an integer the setting holds"},
        {"--remote", "r11.json", R"({"diff_rate_classic": 1e40})",
         "key \"diff_rate_classic\" takes a number the setting holds"},
        {"--remote", "r12.json", R"({"random_rule_cfg": {"noviceLevel": 99999999999}})",
         "key \"random_rule_cfg.noviceLevel\" takes an integer the field holds"},
        {"--remote", "r13.json", R"({"random_rule_cfg": "{\"noviceRateVal\": -1e39}"})",
         "key \"random_rule_cfg.noviceRateVal\" takes a number the field holds"},
        // Values the type holds but the setting's range does not: the game would keep its default.
        {"--remote", "r14.json", R"({"revive_limit": -5})",
         "key \"revive_limit\" cannot be -5: out of its range -1 to"},
        {"--remote", "r15.json", R"({"hard_mode_cfg": {"valueM": -3}})",
         "key \"hard_mode_cfg\" cannot be {\"valueM\":-3}"},
        {"--player", "p4.json", R"({"BestScore": 3000000000})",
         "key \"BestScore\" takes an integer the field holds, not 3000000000"},
        {"--player", "p1.json", R"({"BestScore": 10, "Coins": 3})", "unknown player key \"Coins\""},
        {"--player", "p2.json", R"({"isHardMode": 1})", "key \"isHardMode\" takes true or false"},
        {"--player", "p3.json", "nope", "not JSON"},
        {"--player", "missing.json", nullptr, "cannot read the file"},
    };
    // Not created here and shared by the cases, so its mere existence shows that one of them got
    // as far as writing output.
    const std::string out = (dir_ / "out").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = c.text ? File(c.file, c.text) : (dir_ / c.file).string();
        EXPECT_EQ(Run({c.option, path, "--games", "3", "--out", out}), 2);
        // Path and reason are looked for separately, which leaves the wording between them free to
        // change.
        EXPECT_NE(err_.str().find(path), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
        EXPECT_FALSE(fs::exists(out)) << "nothing simulated";
    }
}

TEST_F(SimCommandTest, BadOptionsAndFoldersExitWithStatus2) {
    // A folder cannot be made beneath a plain file, whatever rights the user running the tests
    // has, so this failure is dependable.
    const std::string blocker = File("plain-file", "x");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The `File` calls run while the array is built, so these inputs exist before the first case
    // starts. In the last case both limits are off: a revive limit of 0 means no limit and
    // `--max-drops 0` lifts the cap, so a game might never end and the command must ask for a cap.
    const Case cases[] = {
        {{"--games", "0"}, "--games wants"},
        {{"--bot", "clever"}, "greedy, search, random or player:SKILL (0 to 1), got \"clever\""},
        {{"--bot", "player:1.2"}, "--bot: the player's skill is a number from 0 to 1, got \"1.2\""},
        {{"--seed", "-1"}, "--seed wants"},
        {{"--jobs", "two"}, "--jobs wants"},
        {{"--speed", "3"}, "unknown option --speed"},
        {{"--games"}, "--games wants a value"},
        {{"--games", "2", "--out", blocker + "/sub"}, "cannot make the output folder"},
        {{"--journey", "99", "--out", (dir_ / "o").string()}, "unknown journey 99"},
        {{"--journey", "1:999", "--out", (dir_ / "o").string()}, "journey 1 has no level 999"},
        {{"--journey", "1:x"}, "--journey wants"},
        {{"--compare", "a.json"}, "--compare wants two files"},
        {{"--sweep", "revive_limit="}, "--sweep wants KEY=V1,V2"},
        {{"--sweep", "revive_limit=1", "--compare", "a", "b"}, "cannot be combined"},
        {{"--sweep", "revive_limt=1,2", "--out", (dir_ / "o").string()},
         "\"revive_limt\" is not a remote key"},
        {{"--sweep", "hard_mode_cfg.valueQ=1", "--out", (dir_ / "o").string()},
         "\"hard_mode_cfg.valueQ\" is not a remote key"},
        {{"--sweep", "revive_limit=1,x", "--out", (dir_ / "o").string()},
         "revive_limit value \"x\" is not a JSON value"},
        {{"--sweep", "revive_limit=1,4294967297", "--out", (dir_ / "o").string()},
         "revive_limit=4294967297: key \"revive_limit\" takes an integer the setting holds"},
        {{"--compare", File("good.json", "{}"), File("bad.json", R"({"BestScore": 1e99})"), "--out",
          (dir_ / "o").string()},
         "bad.json: key \"BestScore\" takes an integer"},
        {{"--games", "2", "--max-drops", "0", "--remote",
          File("unlimited.json", R"({"revive_limit": 0})"), "--out", (dir_ / "o").string()},
         "give --max-drops"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.says;
        EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
    }
    // Looks for the summary and not for the folder, so the check holds even if a refused run has
    // already made its output folder.
    EXPECT_FALSE(fs::exists(dir_ / "o" / "summary.json")) << "nothing simulated";
}

TEST_F(SimCommandTest, HelpPrintsTheUsage) {
    // Help wins over other options, even when it comes after a valid `--games 3`.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"--games", "3", "--help"}, {"-h"}}) {
        EXPECT_EQ(Run(args), 0);
        // Searching backwards from position 0 can match at the very start alone, so nothing may be
        // printed ahead of the usage.
        EXPECT_EQ(out_.str().rfind("usage: tilevo-sim", 0), 0u) << out_.str();
        for (const char* option :
             {"--max-drops N", "--compare", "--sweep", "--help", "player:SKILL"})
            EXPECT_NE(out_.str().find(option), std::string::npos) << option;
        EXPECT_EQ(err_.str(), "");
    }
}

// Revives without limit (their small shapes always fit) never let a game end: the default cap
// ends such games, and the summary counts them.
TEST_F(SimCommandTest, TheDefaultDropCapEndsGamesThatNeverEnd) {
    const fs::path out = dir_ / "endless";
    // No `--max-drops` is given, since the default is what is under test.
    ASSERT_EQ(Run({"--games", "4", "--jobs", "2", "--remote",
                   File("endless.json", R"({"revive_limit": 0})"), "--out", out.string()}),
              0)
        << err_.str();
    std::ifstream summaryFile(out / "summary.json");
    const nlohmann::json summary = nlohmann::json::parse(summaryFile);
    EXPECT_EQ(summary["max_drops"], 10000);
    EXPECT_GE(summary["capped_games"].get<int>(), 1);
    // A capped game counts exactly as many drops as the cap allows, neither one fewer nor one
    // more.
    EXPECT_EQ(summary["drops"]["max"], 10000.0);
}

TEST_F(SimCommandTest, WritesTheSummaryTheGamesTableAndThePlots) {
    const fs::path out = dir_ / "results";
    const std::string player = File("player.json", R"({"allPlayCount": 10, "BestScore": 800})");
    const std::string remote = File("remote.json", R"({"revive_limit": 1})");
    // Twelve games over three threads finish in no fixed order, which gives the comparison with a
    // single thread further down something to prove.
    ASSERT_EQ(Run({"--games", "12", "--jobs", "3", "--seed", "5", "--max-drops", "200", "--player",
                   player, "--remote", remote, "--out", out.string()}),
              0)
        << err_.str();
    std::ifstream summaryFile(out / "summary.json");
    const nlohmann::json summary = nlohmann::json::parse(summaryFile);
    EXPECT_EQ(summary["games"], 12);
    EXPECT_EQ(summary["seed"], 5);
    // The player file decides the phase: with these ten earlier plays, all twelve games count as
    // normal.
    EXPECT_EQ(summary["games_by_phase"]["normal"], 12);
    EXPECT_LE(summary["revives_used"].get<int>(), 12) << "one revive a game at most";
    EXPECT_GT(summary["score"]["median"].get<double>(), 0);
    // Every input, the files' contents among them, and the spread of each figure.
    const nlohmann::json& inputs = summary["inputs"];
    EXPECT_EQ(inputs["games"], 12);
    EXPECT_EQ(inputs["bot"], "greedy");
    EXPECT_EQ(inputs["seed"], 5);
    EXPECT_EQ(inputs["max_drops"], 200);
    EXPECT_EQ(inputs["remote"]["file"], remote);
    EXPECT_EQ(inputs["remote"]["contents"], nlohmann::json::parse(R"({"revive_limit": 1})"));
    EXPECT_EQ(inputs["player"]["contents"]["BestScore"], 800);
    EXPECT_GT(summary["score"]["sd"].get<double>(), 0);
    EXPECT_TRUE(summary["per_game"]["offers"].contains("sd"));
    // A dead offer is counted among the unplaceable ones too, so the second figure can never
    // exceed the first.
    EXPECT_GE(summary["unplaceable_offers_by_band"]["4"].get<int>(),
              summary["dead_offers_by_band"]["4"].get<int>());
    EXPECT_GT(summary["dead_end_filled_cells"]["median"].get<double>(), 20);
    std::ifstream csv(out / "games.csv");
    int lines = 0;
    for (std::string line; std::getline(csv, line);) ++lines;
    // One header and twelve games.
    EXPECT_EQ(lines, 13);
    // The size is a floor that tells a drawn picture from an empty or cut-off file; what the plot
    // shows is not checked here.
    for (const char* png : {"score_histogram.png", "drops_vs_score.png", "band_vs_score.png"})
        EXPECT_GT(fs::file_size(out / png), 1000u) << png;
    EXPECT_EQ(err_.str(), "") << "quiet when not on a terminal";

    // The same seed gives the same games with another number of threads.
    const fs::path again = dir_ / "again";
    ASSERT_EQ(Run({"--games", "12", "--jobs", "1", "--seed", "5", "--max-drops", "200", "--player",
                   player, "--remote", remote, "--out", again.string()}),
              0);
    // The files are compared byte for byte although the two runs differ in `--jobs` and `--out`.
    // The summary therefore must not record the thread count, the output folder or the time taken,
    // or this fails.
    for (const char* table : {"games.csv", "summary.json"}) {
        std::ifstream a(out / table);
        std::ifstream b(again / table);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
                  std::string(std::istreambuf_iterator<char>(b), {}))
            << table;
    }
}

TEST_F(SimCommandTest, JourneyLevelsGetWinRatesAndTheirPlot) {
    const fs::path out = dir_ / "journey";
    // `1:2` picks level 2 of journey 1, so the six games are all played on that level.
    ASSERT_EQ(Run({"--journey", "1:2", "--games", "6", "--jobs", "2", "--out", out.string()}), 0)
        << err_.str();
    std::ifstream summaryFile(out / "summary.json");
    const nlohmann::json summary = nlohmann::json::parse(summaryFile);
    ASSERT_EQ(summary["journey"]["levels"].size(), 1u);
    const nlohmann::json& level = summary["journey"]["levels"][0];
    EXPECT_EQ(level["level"], 2);
    EXPECT_EQ(level["games"], 6);
    EXPECT_GE(level["win_rate"].get<double>(), 0.0);
    EXPECT_LE(level["win_rate"].get<double>(), 1.0);
    EXPECT_GT(fs::file_size(out / "win_rate.png"), 1000u);
    std::ifstream csv(out / "journey.csv");
    std::string header;
    std::string row;
    std::getline(csv, header);
    std::getline(csv, row);
    EXPECT_EQ(row.rfind("2,", 0), 0u) << row;

    // Each game's row names its level and whether it was won.
    std::ifstream games(out / "games.csv");
    std::getline(games, header);
    // The text `,level,won` is ten characters long, hence the 10.
    EXPECT_EQ(header.substr(header.size() - 10), ",level,won");
    int rows = 0;
    int wins = 0;
    for (std::string line; std::getline(games, line); ++rows) {
        // A row ends like `,2,1`: level 2, then 1 for won or 0 for lost. The three characters
        // starting four from the end are `,2,`, which works because both values have a single
        // digit.
        EXPECT_EQ(line.substr(line.size() - 4, 3), ",2,") << line;
        wins += line.back() == '1';
    }
    EXPECT_EQ(rows, 6);
    // The wins counted from the rows must agree with the total in the summary, which ties the two
    // files together.
    EXPECT_EQ(wins, level["wins"].get<int>());
}

// Returns the whole file as text; one that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The same seeds for both: a configuration against itself differs in nothing, even for a bot
// that draws choices of its own, and one more revive shows as exactly one more revive in every
// game.
TEST_F(SimCommandTest, CompareGivesPairedDifferencesOfTheSameSeeds) {
    const std::string one = File("one.json", R"({"revive_limit": 1})");
    const std::string two = File("two.json", R"({"revive_limit": 2})");
    const fs::path same = dir_ / "same";
    ASSERT_EQ(Run({"--compare", one, one, "--bot", "player:0.6", "--games", "30", "--jobs", "3",
                   "--out", same.string()}),
              0)
        << err_.str();
    std::ifstream sameA(same / "a" / "summary.json");
    EXPECT_EQ(nlohmann::json::parse(sameA)["bot"], "player:0.6");
    std::istringstream rows(ReadAll(same / "compare.csv"));
    std::string line;
    std::getline(rows, line);
    EXPECT_EQ(line, "figure,a,b,difference,ci_low,ci_high");
    int figures = 0;
    for (; std::getline(rows, line); ++figures) {
        // figure,a,b then the difference and its interval, all zero.
        const size_t b = line.find(',', line.find(',') + 1);
        // `b` is the second comma, so the search after it finds the third, where the difference
        // begins. In `revives,1.0000,1.0000,0.0000,0.0000,0.0000` the commas in question stand at
        // 7, 14 and 21. The match is on text, so even `-0.0000` would fail.
        EXPECT_EQ(line.substr(line.find(',', b + 1)), ",0.0000,0.0000,0.0000") << line;
    }
    // Without a lower bound, a table with nothing below its header would pass the loop above.
    EXPECT_GE(figures, 12);
    // Equal averages could hide games that differ and cancel out; equal rows cannot.
    EXPECT_EQ(ReadAll(same / "a" / "games.csv"), ReadAll(same / "b" / "games.csv"));

    const fs::path out = dir_ / "compare";
    ASSERT_EQ(Run({"--compare", one, two, "--games", "30", "--jobs", "3", "--out", out.string()}),
              0)
        << err_.str();
    // The difference is A minus B, so 1 - 2 = -1. Since every pair of games differs by the same
    // amount, there is no spread and both ends of the interval fall on -1 as well.
    EXPECT_NE(ReadAll(out / "compare.csv").find("revives,1.0000,2.0000,-1.0000,-1.0000,-1.0000"),
              std::string::npos)
        << ReadAll(out / "compare.csv");
    EXPECT_NE(out_.str().find("A: " + one), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("95 % interval"), std::string::npos);
    std::ifstream b(out / "b" / "summary.json");
    EXPECT_EQ(nlohmann::json::parse(b)["inputs"]["configuration"]["remote"]["revive_limit"], 2);

    // A player file is told from remote settings by its keys.
    const std::string hard =
        File("hard.json", R"({"BestScore": 6000, "isHardMode": true, "ClassicCount": 5,
                              "allPlayCount": 10, "continuousLoginDays": 1})");
    ASSERT_EQ(Run({"--compare", hard, one, "--games", "10", "--out", (dir_ / "p").string()}), 0)
        << err_.str();
    std::ifstream a(dir_ / "p" / "a" / "summary.json");
    // The hard phase comes from the player's fields, so ten hard games prove that the file was
    // applied as a player and not as remote settings.
    EXPECT_EQ(nlohmann::json::parse(a)["games_by_phase"]["hard"], 10);
}

TEST_F(SimCommandTest, SweepRunsAValuePerConfigurationAndTablesTheFigures) {
    const fs::path out = dir_ / "sweep";
    ASSERT_EQ(Run({"--sweep", "revive_limit=1,2,3", "--games", "20", "--jobs", "2", "--out",
                   out.string()}),
              0)
        << err_.str();
    std::istringstream rows(ReadAll(out / "sweep.csv"));
    std::string header;
    std::getline(rows, header);
    // The order matters below, where cells are picked by position: `revives_mean` is the seventh
    // column, index 6.
    EXPECT_EQ(header.rfind("value,games,score_mean,score_sd,drops_mean,drops_sd,revives_mean,", 0),
              0u)
        << header;
    for (const char* value : {"1", "2", "3"}) {
        std::string row;
        // Rows come in the order the values were given on the command line.
        ASSERT_TRUE(std::getline(rows, row));
        // value, games, score mean and sd, drops mean and sd, then the revives' mean.
        std::istringstream cells(row);
        std::vector<std::string> cell;
        for (std::string c; std::getline(cells, c, ',');) cell.push_back(c);
        // Stops the test before index 6 is read from a row that is too short.
        ASSERT_GT(cell.size(), 6u);
        EXPECT_EQ(cell[0], value);
        EXPECT_EQ(cell[1], "20");
        // Exact equality works because the mean of twenty equal whole numbers is that number: with
        // a limit of 2, each game uses 2 and the mean is 2.
        EXPECT_EQ(std::stod(cell[6]), std::stod(value)) << "every game takes its revives";
        // A configuration gets its own folder, named by key and value as in `revive_limit=2`.
        EXPECT_TRUE(fs::exists(out / (std::string("revive_limit=") + value) / "summary.json"));
    }
    EXPECT_GT(fs::file_size(out / "sweep.png"), 1000u);

    // A field of a JSON-valued setting keeps the setting's other fields, and a player field.
    const std::string base = File("base.json", R"({"hard_mode_cfg": {"enabled": false}})");
    // The base file sets `enabled` and the sweep sets `valueM` in the same setting, so replacing
    // the whole setting instead of merging the field would lose `enabled`.
    ASSERT_EQ(Run({"--remote", base, "--sweep", "hard_mode_cfg.valueM=1,2", "--games", "4", "--out",
                   (dir_ / "field").string()}),
              0)
        << err_.str();
    std::ifstream field(dir_ / "field" / "hard_mode_cfg.valueM=2" / "summary.json");
    const nlohmann::json configuration =
        nlohmann::json::parse(field)["inputs"]["configuration"]["remote"]["hard_mode_cfg"];
    EXPECT_EQ(configuration["valueM"], 2);
    EXPECT_EQ(configuration["enabled"], false);
    // `BestScore` belongs to the player and not to the remote settings; the sweep has to find it
    // there without a player file being given.
    EXPECT_EQ(
        Run({"--sweep", "BestScore=0,7000", "--games", "4", "--out", (dir_ / "best").string()}), 0)
        << err_.str();
}

}  // namespace
