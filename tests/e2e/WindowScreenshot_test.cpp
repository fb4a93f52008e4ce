// Runs the window build under a virtual display and looks at what it drew.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/support/Pictures.h"
#include "tests/e2e/support/Process.h"

namespace {

namespace fs = std::filesystem;
using e2e::Look;
using e2e::RunProgram;
using e2e::RunResult;

class WindowBuild : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tilevo_e2e_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        xvfb_ = e2e::FindOnPath("xvfb-run");
        ASSERT_FALSE(xvfb_.empty())
            << "xvfb-run is missing: scripts/bootstrap installs xvfb and xauth";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The game under a virtual display with no sound device.
    RunResult Window(std::vector<std::string> args) {
        std::vector<std::string> argv = {xvfb_, "-a", "-s", "-screen 0 1280x1200x24", TILEVO_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.push_back("--data-dir");
        argv.push_back((dir_ / "data").string());
        // The GL driver is unloaded at exit, so the leak checker cannot tell its allocations
        // from ours; our own code's leaks are the unit tests' business.
        return RunProgram(argv, dir_ / "output.txt",
                          {"SDL_AUDIODRIVER=no-such-device", "ASAN_OPTIONS=detect_leaks=0"});
    }

    fs::path dir_;
    std::string xvfb_;
};

TEST_F(WindowBuild, ScreenshotsHaveTheWindowSizeAndRealPictures) {
    struct Case {
        std::vector<std::string> args;
        int width, height;
    };
    const Case cases[] = {{{"--gallery"}, 450, 900},
                          {{"--board-demo", "--window", "540x1080"}, 540, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        fs::path shot = dir_ / "shot.png";
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--screenshot", shot.string(), "--after", "1"});
        RunResult run = Window(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // Without a sound device the game says so once and plays on silently.
        size_t first = run.output.find("the game runs silent");
        EXPECT_NE(first, std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("the game runs silent", first + 1), std::string::npos);

        SDL_Surface* image = IMG_Load(shot.c_str());
        ASSERT_NE(image, nullptr) << IMG_GetError();
        EXPECT_EQ(image->w, c.width);
        EXPECT_EQ(image->h, c.height);
        size_t distinct = 0;
        double commonest = 1;
        Look(image, distinct, commonest);
        EXPECT_GT(distinct, 500u);  // gradients, bevels and anti-aliased text
        EXPECT_LT(commonest, 0.5);  // no colour covers most of the screen
        SDL_FreeSurface(image);
        fs::remove(shot);
    }
}

TEST_F(WindowBuild, BadArgumentsStopBeforeOpeningAWindow) {
    RunResult run = RunProgram({TILEVO_EXE, "--window", "wide"}, dir_ / "output.txt", {});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--window"), std::string::npos) << run.output;
    run = RunProgram({TILEVO_EXE, "--no-such-flag"}, dir_ / "output.txt", {});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--no-such-flag"), std::string::npos) << run.output;
}

}  // namespace
