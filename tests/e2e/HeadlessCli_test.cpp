// The `tilevo` program itself in its headless mode: no display is needed, the script's dumps
// come on standard output, and a script that cannot run exits 2 with one line on standard
// error.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Each test runs the built program as a child process and judges it by its exit status, standard
// output and standard error. The fixture makes a scratch folder, Run sends both streams to files
// there and reads them back into a Result, and Dumps parses the output line by line where a test
// needs values instead of text. The example scripts are named relative to the working directory,
// so the tests have to start in the folder that holds docs/examples.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HeadlessCli : public ::testing::Test {
protected:
    HeadlessCli() {
        dir_ = fs::temp_directory_path() / ("tilevo-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "data");
        // The build puts the program at app/tilevo/ beside the tests' folder.
        program_ = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" /
                   "tilevo" / "tilevo";
    }
    ~HeadlessCli() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs the program with no display at all, so a window could not open.
    // A run past `timeoutSeconds` is killed.
    Result Run(const std::string& args, int timeoutSeconds = 300, const std::string& env = "") {
        const std::string command =
            "timeout -s KILL " + std::to_string(timeoutSeconds) +
            " env -u DISPLAY -u WAYLAND_DISPLAY " + env + " '" + program_.string() + "' " + args +
            " > '" + (dir_ / "out").string() + "' 2> '" + (dir_ / "err").string() + "'";
        const int raw = std::system(command.c_str());
        Result r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = ReadFile(dir_ / "out");
        r.err = ReadFile(dir_ / "err");
        return r;
    }

    fs::path dir_;
    fs::path program_;
};

TEST_F(HeadlessCli, RunsAnExampleTheSameWayTwice) {
    // Without this check a missing program would show only as exit status 127 from env.
    ASSERT_TRUE(fs::exists(program_)) << "build the tilevo target: " << program_;
    const std::string args = "--headless --script docs/examples/revive-offer.json --seed 4";
    const Result first = Run(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    // The search is on raw text, so it also relies on the dumps having no space after a colon.
    EXPECT_NE(first.out.find(R"("label":"revive offered")"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find(R"("panels":["DlgRevive"])"), std::string::npos);
    // A second process with the same seed has to print the same bytes, so nothing that varies
    // between runs, such as a clock time, may reach the dumps.
    EXPECT_EQ(Run(args).out, first.out);
}

TEST_F(HeadlessCli, ABadScriptOrCommandExitsTwo) {
    ASSERT_TRUE(fs::exists(program_)) << "build the tilevo target: " << program_;
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before Run starts. Its tray has two ids where three are needed.
    std::ofstream(dir_ / "bad.json") << R"({"steps": [{"tray": [1, 2]}]})";
    const Result bad = Run("--headless --script '" + (dir_ / "bad.json").string() + "'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "tilevo: script " + (dir_ / "bad.json").string() +
                           ": step 1 (tray): expects three shape ids (0 for an empty slot)\n");

    // Numbers a double or the game cannot hold used to abort the program or pass unnoticed.
    for (const char* text : {R"({"steps": [1e999]})", R"({"steps": [{"wait": 1e300}]})",
                             R"({"steps": [{"player": {"BestScore": 4294967296}}]})"}) {
        // 1e999 is beyond the largest double, about 1.8e308; 1e300 still fits a double but is no
        // usable wait; 4294967296 is 2^32, one more than 32 unsigned bits hold.
        std::ofstream(dir_ / "number.json") << text;
        const Result r = Run("--headless --script '" + (dir_ / "number.json").string() + "'");
        EXPECT_EQ(r.status, 2) << text;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Linux lets a folder be opened for reading and fails only at the read, so a successful open
    // does not prove that there is a script.
    const Result folder = Run("--headless --script '" + dir_.string() + "'");
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.err.find("is a directory"), std::string::npos) << folder.err;

    const Result noScript = Run("--headless --seed 3");
    EXPECT_EQ(noScript.status, 2);
    EXPECT_NE(noScript.err.find("--headless needs --script FILE"), std::string::npos);
}

TEST_F(HeadlessCli, AGivenDataFolderKeepsTheSaveOfTheGame) {
    ASSERT_TRUE(fs::exists(program_)) << "build the tilevo target: " << program_;
    // The fixture does not create the data folder, so the save can exist only if the program makes
    // the folder itself.
    const Result r = Run("--headless --script docs/examples/revive-offer.json --data-dir '" +
                         (dir_ / "data").string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    // The declined revive ended the game, which writes the save file.
    EXPECT_TRUE(fs::exists(dir_ / "data" / "save.dat"));
}

// A script never touches the player's own files, with or without a folder of its own.
TEST_F(HeadlessCli, AScriptRunLeavesThePlayersDataFolderAlone) {
    ASSERT_TRUE(fs::exists(program_)) << "build the tilevo target: " << program_;
    const fs::path xdg = dir_ / "xdg";
    for (const std::string& dataDir :
         {" --data-dir '" + (dir_ / "data").string() + "'", std::string()}) {
        SCOPED_TRACE(dataDir);
        const Result r = Run("--headless --script docs/examples/revive-offer.json" + dataDir, 300,
                             "XDG_DATA_HOME='" + xdg.string() + "' HOME='" + xdg.string() + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(fs::exists(xdg)) << "created " << xdg;
    }
}

// Each of these once hung the start for good or grew the process by gigabytes.
TEST_F(HeadlessCli, PipesAndDevicesInPlaceOfItsFilesNeitherHangNorStopTheGame) {
    ASSERT_TRUE(fs::exists(program_)) << "build the tilevo target: " << program_;
    const fs::path data = dir_ / "data";
    for (const char* name :
         {"notifications.json", "analytics.jsonl", "save.dat.tmp", "prefs.json.tmp"}) {
        ASSERT_EQ(::mkfifo((data / name).c_str(), 0644), 0) << name;
    }
    fs::create_symlink("/dev/zero", data / "services.json");
    // A stuck run is ended; its status then is not 0.
    const Result r = Run(
        "--headless --script docs/examples/revive-offer.json --data-dir '" + data.string() + "'",
        60);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"status\""), std::string::npos);
    // The game end saved through the place of the leftover pipe.
    EXPECT_TRUE(fs::is_regular_file(data / "save.dat"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / "save.dat.tmp")));
    EXPECT_NE(r.out.find("services.json is not a regular file"), std::string::npos);
    EXPECT_NE(r.out.find("notifications.json is not a regular file"), std::string::npos);
}

TEST_F(HeadlessCli, HelpPrintsTheUsageAndAnUnknownArgumentExitsTwoWithIt) {
    ASSERT_TRUE(fs::exists(program_)) << "build the tilevo target: " << program_;
    for (const char* flag : {"--help", "-h"}) {
        const Result help = Run(flag);
        EXPECT_EQ(help.status, 0) << flag;
        EXPECT_NE(help.out.find("usage: tilevo"), std::string::npos) << flag;
        EXPECT_NE(help.out.find("--headless --script FILE"), std::string::npos) << flag;
    }
    const Result bad = Run("--dance");
    EXPECT_EQ(bad.status, 2);
    // The usage comes on standard error here, but on standard output when it was asked for.
    EXPECT_NE(bad.err.find("unknown argument \"--dance\""), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("usage: tilevo"), std::string::npos);
}

// The dumps of an example, by label.
std::vector<nlohmann::json> Dumps(const std::string& out) {
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out);
    // parse throws on a line that is not JSON, even an empty one, which fails the test: standard
    // output may carry nothing but dumps.
    for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
    return dumps;
}

// From outside, as a reviewer plays it: an undo while the undone drop is still resolving takes
// it back whole, and a resumed game keeps its board.
TEST_F(HeadlessCli, TheUndoAndResumeExamplesShowWhatThePlayerKeeps) {
    ASSERT_TRUE(fs::exists(program_)) << "build the tilevo target: " << program_;
    {
        const Result r = Run("--headless --script docs/examples/undo-during-line-score.json");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto d = Dumps(r.out);
        // Indexing past the end of the vector is undefined, so a wrong count has to stop the test
        // here.
        ASSERT_EQ(d.size(), 3u);
        // A board is a list of row strings with one character a cell, a dot for an empty one;
        // index 7 is the last of eight rows.
        EXPECT_EQ(d[1]["board"][7], "........");  // the line has gone, its score is pending
        EXPECT_EQ(d[2]["score"], d[0]["score"]);
        EXPECT_EQ(d[2]["board"], d[0]["board"]);
        EXPECT_EQ(d[2]["combo"], 0);
        EXPECT_EQ(d[2]["status"], "Playing");
        EXPECT_EQ(d[2]["undo"], 0);
    }
    {
        const Result r = Run("--headless --script docs/examples/undo-during-no-room.json");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto d = Dumps(r.out);
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(d[1]["status"], "Playing");
        EXPECT_EQ(d[1]["panels"], nlohmann::json::array());
        // The third slot is empty, as 0 stands for no shape.
        EXPECT_EQ(d[1]["tray"], nlohmann::json::parse("[1, 10, 0]"));
        EXPECT_EQ(d[1]["board"][0], ".......1");
    }
    {
        const Result r = Run("--headless --script docs/examples/resume-keeps-board.json");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto d = Dumps(r.out);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0]["board"], nlohmann::json::parse(
                                     R"(["1.......", "1.......", "........", "........",
                                         "........", "........", "........", ".......3"])"));
        EXPECT_EQ(d[0]["score"], 140);
        EXPECT_EQ(d[0]["tray"], nlohmann::json::parse("[4, 0, 12]"));
    }
}

TEST_F(HeadlessCli, FromPushOpensTheRunAsATappedNotification) {
    ASSERT_TRUE(fs::exists(program_)) << "build the tilevo target: " << program_;
    std::ofstream(dir_ / "start.json") << R"({"steps": [{"wait": 0.5}, {"dump": "opened"}]})";
    const std::string script = "--headless --script '" + (dir_ / "start.json").string() + "'";
    const Result pushed = Run(script + " --from-push");
    ASSERT_EQ(pushed.status, 0) << pushed.err;
    EXPECT_NE(pushed.out.find(R"(["active_source",{"source":2}])"), std::string::npos)
        << pushed.out;
    // The same script without the flag has to report source 1, which ties the 2 above to
    // --from-push alone.
    EXPECT_NE(Run(script).out.find(R"(["active_source",{"source":1}])"), std::string::npos);
}

}  // namespace
