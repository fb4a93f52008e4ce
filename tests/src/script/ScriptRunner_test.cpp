/*
 * Exercises the runner through RunScriptFile and RunHeadlessCommand and judges it by exit status,
 * printed dumps, error text and the files it leaves. Status 0 means the script ran to its end; 2
 * covers the failures tried here, from an unreadable file to a step that finds no game. Some tests
 * read the CloudConfig statics after a run, which still hold that run's values. The docs/examples
 * paths are relative, so the tests have to start in the directory that contains docs.
 */
#include "src/script/ScriptRunner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/data/CloudConfig.h"
#include "src/script/HeadlessCommand.h"
#include "tests/src/script/ScriptFixture.h"

namespace {

using namespace Tile::Script;

using RunnerFixture = script_test::ScriptFixture;
using script_test::Json;

// A file that cannot be opened gives an empty string, so a search in the result fails instead of
// throwing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(RunnerFixture, ABadScriptExitsTwoWithOneClearLineAndRunsNothing) {
    EXPECT_EQ(Run(R"({"steps": [{"dump": "a"}, {"drag": {"slot": 0, "to": [9, 9]}}]})"), 2);
    EXPECT_EQ(out_.str(), "");  // checked whole before the first step runs
    // The whole text is compared, path and newline included, so a second line of output would fail
    // the test too.
    EXPECT_EQ(err_.str(), "tilevo: script " + (dir_ / "script.json").string() +
                              ": step 2 (drag): target [9,9] lies outside the board (x and y "
                              "from 0 to 7)\n");
}

// Calls the runner directly, because the fixture's Run would write the script file first.
TEST_F(RunnerFixture, AMissingFileExitsTwo) {
    std::ostringstream out, err;
    EXPECT_EQ(RunScriptFile(dir_ / "none.json", {}, out, err), 2);
    EXPECT_NE(err.str().find("cannot read script"), std::string::npos);
}

// These steps are well formed and pass the check before the run; they fail when their turn comes,
// because no game was started. That is why the first dump is printed here, while a target outside
// the board prints nothing.
TEST_F(RunnerFixture, StepsThatMeetNoGameStopTheRunWithTheStepNamed) {
    struct Case {
        const char* step;
        const char* message;
    };
    for (const Case& c : {
             Case{R"({"board": ["........", "........", "........", "........", "........",
                               "........", "........", "........"]})",
                  "step 2 (board): there is no board (start a game first)"},
             Case{R"({"tray": [1, 2, 3]})", "step 2 (tray): there is no tray"},
             Case{R"({"drag": {"slot": 0, "to": [0, 0]}})",
                  "step 2 (drag): there is no game scene"},
             Case{R"({"tap": "btnNowhere"})",
                  "step 2 (tap): TestHost: no active object named "
                  "\"btnNowhere\""},
         }) {
        // Run empties both streams, so a message or dump from the case before cannot satisfy this
        // one.
        EXPECT_EQ(Run(std::string(R"({"steps": [{"dump": "first"}, )") + c.step + "]}"), 2)
            << c.step;
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
        EXPECT_EQ(Dumps().size(), 1u);  // the steps before the failing one ran
    }
}

TEST_F(RunnerFixture, WaitsAdvanceTheManualClockAndDumpsShowTheState) {
    // The waits add up across steps: 1.5 s is 90 frames and 0.25 s is 15. The time is compared for
    // equality, so it has to come out as 1.75 without a rounding error gathered over the frames.
    ASSERT_EQ(Run(R"({"steps": [{"dump": "start"}, {"wait": 1.5}, {"wait": 0.25},
                                {"dump": "later"}]})"),
              0)
        << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["label"], "start");
    EXPECT_EQ(dumps[0]["t"], 0);
    EXPECT_EQ(dumps[1]["t"], 1.75);  // 105 frames of 1/60 s
    std::vector<std::string> keys;
    // The JSON type keeps members in the order they were written, so this list fixes the order of
    // the keys as well as their names. A new dump field has to be added here at its place.
    for (const auto& item : dumps[1].items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"label",         "t",       "scene",        "mode",
                                              "status",        "score",   "best",         "combo",
                                              "board",         "tray",    "undo",         "panels",
                                              "notifications", "queue",   "events",       "log",
                                              "journey",       "targets", "target_score", "ad"}));
    EXPECT_EQ(dumps[1]["mode"], "Classic");
    EXPECT_EQ(dumps[1]["status"], "None");
    EXPECT_EQ(dumps[1]["board"], nullptr);  // no game scene yet
    EXPECT_EQ(dumps[1]["tray"], nullptr);
    EXPECT_EQ(dumps[1]["undo"], 0);
}

TEST_F(RunnerFixture, PlayerFieldsAreSetByName) {
    ASSERT_EQ(Run(R"({"steps": [{"player": {"BestScore": 1500, "GuideIndex": 3}},
                                {"dump": "p"}]})"),
              0)
        << err_.str();
    EXPECT_EQ(Dumps()[0]["best"], 1500);
}

// Covers three cases: a plain value, a record given in part, whose other fields take the record's
// defaults, and keys the script does not mention, which keep their values.
TEST_F(RunnerFixture, RemoteValuesArriveAsAFetchAndLeaveOtherKeysAlone) {
    ASSERT_EQ(Run(R"({"steps": [{"remote": {"revive_limit": 1,
                                            "hard_mode_cfg": {"valueM": 4}}},
                                {"dump": "r"}]})"),
              0)
        << err_.str();
    EXPECT_EQ(Tile::CloudConfig::reviveLimit(), 1);
    EXPECT_EQ(Tile::CloudConfig::hardModeCfg().valueM, 4);
    EXPECT_TRUE(Tile::CloudConfig::hardModeCfg().enabled);  // record defaults for the rest
    EXPECT_EQ(Tile::CloudConfig::reviveTime(), 5);          // a key the script left out
    EXPECT_TRUE(Tile::CloudConfig::isLevelRestart());
    EXPECT_TRUE(Tile::CloudConfig::updated());
    // This has to be a copy: the vector that Dumps returns is gone at the end of the statement,
    // and a reference into it would dangle.
    const auto log = Dumps()[0]["log"];
    EXPECT_NE(std::find(log.begin(), log.end(), "[CloudConfig] reviveLimit (revive_limit) = 1"),
              log.end())
        << log.dump();
}

// No step stands between the two dumps, so whatever the second one reported would be a repeat of
// the first.
TEST_F(RunnerFixture, LogLinesAreReportedOnceByTheNextDump) {
    ASSERT_EQ(Run(R"({"steps": [{"remote": {"revive_limit": 3}}, {"dump": "a"},
                                {"dump": "b"}]})"),
              0);
    const auto dumps = Dumps();
    EXPECT_FALSE(dumps[0]["log"].empty());
    EXPECT_TRUE(dumps[1]["log"].empty());
    EXPECT_TRUE(dumps[1]["events"].empty());
}

TEST_F(RunnerFixture, ADataFolderThatCannotBeMadeExitsTwo) {
    // A plain file stands where the parent folder would have to be, so making the data folder
    // fails whatever rights the user has.
    std::ofstream(dir_ / "file") << "not a folder";
    RunOptions options;
    options.dataDir = dir_ / "file" / "data";
    EXPECT_EQ(Run(R"({"steps": []})", options), 2);
    EXPECT_NE(err_.str().find("tilevo: "), std::string::npos);
    EXPECT_NE(err_.str().find((dir_ / "file" / "data").string()), std::string::npos) << err_.str();
}

TEST_F(RunnerFixture, TheSeedOptionWinsOverTheScriptsSeed) {
    // The order of precedence is the option, then the script, then 1: with 7 in the script and 9
    // in the options the seed is 9, without the option 7, and with neither 1.
    const Script script = ParseScript(R"({"seed": 7, "steps": []})");
    EXPECT_EQ(SeedFor(script, {}), 7u);
    RunOptions options;
    options.seed = 9;
    EXPECT_EQ(SeedFor(script, options), 9u);
    EXPECT_EQ(SeedFor(ParseScript(R"({"steps": []})"), {}), 1u);
}

TEST_F(RunnerFixture, AGivenDataFolderKeepsItsFilesAndOnlyNewEventsAreDumped) {
    // Both runs get the same folder, so the second starts on what the first saved. Its script has
    // no remote step, and a revive limit of 3 can therefore only come from the stored settings.
    RunOptions options;
    options.dataDir = dir_ / "data";
    ASSERT_EQ(Run(R"({"steps": [{"remote": {"revive_limit": 3}}, {"wait": 0.5}]})", options), 0);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "data"));
    ASSERT_EQ(Run(R"({"steps": [{"dump": "second run"}]})", options), 0);
    // The stored remote settings of the first run are restored at the second start.
    EXPECT_EQ(Tile::CloudConfig::reviveLimit(), 3);
    // The first run's events stay in the journal but are not this run's.
    EXPECT_NE(ReadFile(dir_ / "data" / "analytics.jsonl").find("active_source"), std::string::npos);
    EXPECT_EQ(Dumps()[0]["events"], Json::array());
}

}  // namespace

namespace {

using RunnerFixture = script_test::ScriptFixture;

TEST_F(RunnerFixture, TheHeadlessCommandLineReadsScriptSeedAndDataFolder) {
    std::ofstream(ScriptFile()) << R"({"seed": 4, "steps": [{"dump": "only"}]})";
    const std::string file = ScriptFile().string();
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* err;  // a fragment of the message, "" when none is expected
    };
    // Each row gives the arguments, the exit status and a fragment of the error. A --script
    // without a file after it is reported as an unexpected argument, not as a missing one.
    for (const Case& c : {
             Case{{"--headless", "--script", file}, 0, ""},
             Case{{"--headless", "--script", file, "--seed", "12"}, 0, ""},
             Case{{"--headless"}, 2, "--headless needs --script FILE"},
             Case{{"--headless", "--script"}, 2, "unexpected argument \"--script\""},
             Case{{"--headless", "--script", file, "--seed", "-3"}, 2, "--seed wants an integer"},
             Case{{"--headless", "--script", file, "--fast"}, 2, "unexpected argument \"--fast\""},
             Case{{"--headless", "--script", (dir_ / "missing.json").string()},
                  2,
                  "cannot read script"},
         }) {
        std::ostringstream out, err;
        // The folder is handed over as an argument of its own and not on the command line; the
        // journal looked for after the loop shows that the runs wrote there.
        EXPECT_EQ(Tile::Script::RunHeadlessCommand(c.args, (dir_ / "data").string(), out, err),
                  c.status)
            << c.args.back();
        // The empty fragment of the successful rows is found at position 0 of any text, so one
        // check serves all rows.
        EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
        const std::string lines = out.str();
        if (c.status == 0) {
            // The script has one dump step and a dump is one line, so a successful run prints
            // exactly one newline.
            EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1);
        }
    }
    EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "analytics.jsonl"));
    // The flag counts in any position, here after another option and its value.
    EXPECT_TRUE(Tile::Script::WantsHeadless({"--seed", "3", "--headless"}));
    EXPECT_FALSE(Tile::Script::WantsHeadless({"--gallery"}));
}

TEST_F(RunnerFixture, TheDocumentedExamplesRun) {
    int examples = 0;
    for (const auto& entry : std::filesystem::directory_iterator("docs/examples")) {
        // Files of other types may lie beside the scripts and are passed over.
        if (entry.path().extension() != ".json") continue;
        ++examples;
        std::ostringstream out, err;
        EXPECT_EQ(Tile::Script::RunScriptFile(entry.path(), {}, out, err), 0)
            << entry.path() << ": " << err.str();
        EXPECT_FALSE(out.str().empty()) << entry.path();
    }
    // Without this the test would pass on a folder that holds no scripts at all.
    EXPECT_GT(examples, 0);
}

}  // namespace

namespace {

// Looks for a fragment and not a whole line, so the text around it in the log may change without
// breaking the callers.
bool LogHas(const script_test::Json& dump, const std::string& fragment) {
    for (const auto& line : dump["log"])
        if (line.get<std::string>().find(fragment) != std::string::npos) return true;
    return false;
}

// The app opens as a player sees it: home within a second, a classic game from btnStart, and
// home again from the end screen (docs/examples/app-home-classic.json).
TEST_F(RunnerFixture, StartAppReachesHomeWithinASecondAndComesBackFromTheEndScreen) {
    std::ifstream in("docs/examples/app-home-classic.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto dumps = Dumps(text.str());
    // One dump for each stop on the way: home, the end of the classic game, and home again.
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["scene"], "Home");
    EXPECT_LE(dumps[0]["t"].get<double>(), 1.0);
    EXPECT_EQ(dumps[1]["scene"], "Game");
    EXPECT_EQ(dumps[1]["status"], "End");
    EXPECT_EQ(dumps[1]["mode"], "Classic");
    EXPECT_EQ(dumps[2]["scene"], "Home");
}

// Device steps before the start describe the device the app starts on; later ones change it
// during the run. The pause step sends the app to the background and back.
TEST_F(RunnerFixture, DeviceAndPauseStepsReachTheStartUpServices) {
    // A dump's log holds the lines since the dump before it. The initialisation line in the second
    // dump was therefore written after "app" was started, and the two pause lines in the fourth
    // come from the pause steps.
    const auto dumps = Dumps(R"({"steps": [
        {"device": {"country": "de", "online": false}}, {"dump": "started"},
        {"start": "app"}, {"wait": 3}, {"dump": "home, offline"},
        {"device": {"online": true}}, {"wait": 1}, {"dump": "online"},
        {"pause": true}, {"pause": false}, {"dump": "paused"}]})");
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_TRUE(LogHas(dumps[0], "0. Setting Appliction"));
    EXPECT_FALSE(LogHas(dumps[0], "1. Initialize Components")) << "waits for consent in DE";
    EXPECT_TRUE(LogHas(dumps[1], "1. Initialize Components")) << "the loading scene consents";
    EXPECT_EQ(dumps[1]["scene"], "Home");
    EXPECT_TRUE(LogHas(dumps[3], "OnApplicationPause:True"));
    EXPECT_TRUE(LogHas(dumps[3], "OnApplicationPause:False"));
    // Without a device step the run starts in "US", whatever the machine's locale.
    const auto us = Dumps(R"({"steps": [{"dump": "US"}]})");
    EXPECT_TRUE(LogHas(us[0], "1. Initialize Components"));
}

}  // namespace

namespace journey_steps {

TEST_F(RunnerFixture, AJourneyStepSetsTheRecordAndStartsItsLevel) {
    // The first dump comes before any journey step and shows the empty form of the three journey
    // fields. The second journey step gives only a Level and relies on Id staying 1 from the
    // first.
    ASSERT_EQ(Run(R"({"steps": [{"player": {"GuideIndex": 3}}, {"dump": "none"},
                                {"journey": {"Id": 1, "Level": 2}}, {"start": "journey"},
                                {"wait": 2.2}, {"dump": "collect"},
                                {"journey": {"Level": 1}}, {"start": "journey"},
                                {"wait": 2.2}, {"dump": "score"}]})",
                  RunOptions{dir_ / "data", std::nullopt}),
              0)
        << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["journey"], nullptr);
    EXPECT_EQ(dumps[0]["targets"], Json::object());
    EXPECT_EQ(dumps[0]["target_score"], nullptr);

    // Journey 1's second level is a collect level, its first a score level.
    EXPECT_EQ(dumps[1]["mode"], "Journey");
    // Members are compared in order as well, so id, level and finished have to be written in this
    // sequence.
    EXPECT_EQ(dumps[1]["journey"], Json({{"id", 1}, {"level", 2}, {"finished", false}}));
    // Fatal on an empty object, because the next check reads its first member.
    ASSERT_EQ(dumps[1]["targets"].size(), 1u);
    EXPECT_GE(dumps[1]["targets"].begin().value().get<int>(), 3);
    EXPECT_EQ(dumps[1]["target_score"], nullptr);
    // A level has one kind of goal: the collect level has targets and a null target score, the
    // score level the reverse.
    EXPECT_EQ(dumps[2]["targets"], Json::object());
    EXPECT_GT(dumps[2]["target_score"].get<int>(), 0);
    // The record reaches the save file.
    EXPECT_EQ(Json::parse(ReadFile(dir_ / "data" / "journey.dat"))["Level"], 1);
}

TEST_F(RunnerFixture, AJourneyTheTableDoesNotHaveStopsTheRun) {
    // The script is valid JSON with a known step, so the refusal has to come from looking up the
    // id in the journey table.
    EXPECT_EQ(Run(R"({"steps": [{"journey": {"Id": 77}}]})"), 2);
    EXPECT_NE(err_.str().find("step 1 (journey): the journey table has no journey 77"),
              std::string::npos)
        << err_.str();
}

}  // namespace journey_steps
