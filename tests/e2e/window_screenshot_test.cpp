// Runs the window build under a virtual display and looks at what it drew.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        fs::path p = fs::path(dir) / program;
        if (access(p.c_str(), X_OK) == 0) return p.string();
    }
    return {};
}

// Runs argv without a shell, output to a file, killed after the time-out.
RunResult RunProgram(const std::vector<std::string>& args, const fs::path& outputFile,
                     const std::vector<std::string>& env, int timeoutSeconds = 120) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The given variables replace inherited ones of the same name.
    std::vector<std::string> envStrings = env;
    for (char** e = environ; *e; ++e) {
        std::string var(*e);
        std::string name = var.substr(0, var.find('=') + 1);
        bool replaced = false;
        for (const auto& mine : env) replaced = replaced || mine.rfind(name, 0) == 0;
        if (!replaced) envStrings.push_back(var);
    }
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // Its own process group, so a time-out also ends the display server it started.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    RunResult run;
    int rc = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return run;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.output = "timed out";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(outputFile);
    run.output.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

class WindowBuild : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tilevo_e2e_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        xvfb_ = FindOnPath("xvfb-run");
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

// Distinct colours in the picture and the share of its most common colour.
void Look(SDL_Surface* image, size_t& distinct, double& commonest) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    std::map<uint32_t, size_t> counts;
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                                      y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) ++counts[row[x]];
    }
    size_t top = 0;
    for (auto& [c, n] : counts) top = std::max(top, n);
    distinct = counts.size();
    commonest = static_cast<double>(top) / (rgba->w * rgba->h);
    SDL_FreeSurface(rgba);
}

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
