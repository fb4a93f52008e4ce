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
        dir_ = fs::temp_directory_path() / ("tilevo-sim-test-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~SimCommandTest() override {
        Tile::CloudConfig::ResetStatics();
        Tile::Logic::LogicBoard::ResetStatics();
        engine::Log::ResetStatics();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string File(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }

    int Run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        Tile::CloudConfig::ResetStatics();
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
        const char* text;
        const char* says;
    };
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
        {"--player", "p4.json", R"({"BestScore": 3000000000})",
         "key \"BestScore\" takes an integer the field holds, not 3000000000"},
        {"--player", "p1.json", R"({"BestScore": 10, "Coins": 3})", "unknown player key \"Coins\""},
        {"--player", "p2.json", R"({"isHardMode": 1})", "key \"isHardMode\" takes true or false"},
        {"--player", "p3.json", "nope", "not JSON"},
        {"--player", "missing.json", nullptr, "cannot read the file"},
    };
    const std::string out = (dir_ / "out").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = c.text ? File(c.file, c.text) : (dir_ / c.file).string();
        EXPECT_EQ(Run({c.option, path, "--games", "3", "--out", out}), 2);
        EXPECT_NE(err_.str().find(path), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
        EXPECT_FALSE(fs::exists(out)) << "nothing simulated";
    }
}

TEST_F(SimCommandTest, BadOptionsAndFoldersExitWithStatus2) {
    const std::string blocker = File("plain-file", "x");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--games", "0"}, "--games wants"},
        {{"--bot", "clever"}, "greedy, search or random"},
        {{"--seed", "-1"}, "--seed wants"},
        {{"--jobs", "two"}, "--jobs wants"},
        {{"--speed", "3"}, "unknown option --speed"},
        {{"--games"}, "--games wants a value"},
        {{"--games", "2", "--out", blocker + "/sub"}, "cannot make the output folder"},
        {{"--journey", "99", "--out", (dir_ / "o").string()}, "unknown journey 99"},
        {{"--journey", "1:999", "--out", (dir_ / "o").string()}, "journey 1 has no level 999"},
        {{"--journey", "1:x"}, "--journey wants"},
        {{"--games", "2", "--max-drops", "0", "--remote",
          File("unlimited.json", R"({"revive_limit": 0})"), "--out", (dir_ / "o").string()},
         "give --max-drops"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.says;
        EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
    }
}

TEST_F(SimCommandTest, WritesTheSummaryTheGamesTableAndThePlots) {
    const fs::path out = dir_ / "results";
    const std::string player = File("player.json", R"({"allPlayCount": 10, "BestScore": 800})");
    const std::string remote = File("remote.json", R"({"revive_limit": 1})");
    ASSERT_EQ(Run({"--games", "12", "--jobs", "3", "--seed", "5", "--max-drops", "200", "--player",
                   player, "--remote", remote, "--out", out.string()}),
              0)
        << err_.str();
    std::ifstream summaryFile(out / "summary.json");
    const nlohmann::json summary = nlohmann::json::parse(summaryFile);
    EXPECT_EQ(summary["games"], 12);
    EXPECT_EQ(summary["seed"], 5);
    EXPECT_EQ(summary["games_by_phase"]["normal"], 12);
    EXPECT_LE(summary["revives_used"].get<int>(), 12) << "one revive a game at most";
    EXPECT_GT(summary["score"]["median"].get<double>(), 0);
    std::ifstream csv(out / "games.csv");
    int lines = 0;
    for (std::string line; std::getline(csv, line);) ++lines;
    EXPECT_EQ(lines, 13);
    for (const char* png : {"score_histogram.png", "drops_vs_score.png", "band_vs_score.png"})
        EXPECT_GT(fs::file_size(out / png), 1000u) << png;
    EXPECT_EQ(err_.str(), "") << "quiet when not on a terminal";

    // The same seed gives the same games with another number of threads.
    const fs::path again = dir_ / "again";
    ASSERT_EQ(Run({"--games", "12", "--jobs", "1", "--seed", "5", "--max-drops", "200", "--player",
                   player, "--remote", remote, "--out", again.string()}),
              0);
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
}

TEST_F(SimCommandTest, ShippedJourneysGetOneLinePerLevel) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(Tile::SimApp::SimulateShippedJourneys(1, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_NE(line.find(": win rate "), std::string::npos) << line;
    EXPECT_GT(count, 6) << "every journey has levels";
    EXPECT_NE(out.str().find("journey 1 level 1: win rate"), std::string::npos);
}

}  // namespace
