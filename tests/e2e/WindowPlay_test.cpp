// Plays the real window under a virtual display with real pointer and key events (xdotool):
// loading -> home -> a classic game -> drags that place shapes -> settings -> home, and checks
// each screen by its screenshot.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "tests/e2e/support/Pictures.h"
#include "tests/e2e/support/Process.h"

namespace {

namespace fs = std::filesystem;
using e2e::CountPixels;
using e2e::Rgba;

// Window pixels of a 540 x 1080 window from canvas units (1080 x 2160, centre origin, y up).
constexpr int Px(int x) {
    return 270 + x / 2;
}
constexpr int Py(int y) {
    return 540 - y / 2;
}

bool Yellow(Rgba c) {
    return c.r > 200 && c.g > 140 && c.b < 110;
}
bool Green(Rgba c) {
    return c.g > 150 && c.r < 160 && c.b < 140;
}
bool Gold(Rgba c) {
    return c.r > 220 && c.g > 160 && c.b < 110;
}
bool Cream(Rgba c) {
    return c.r > 235 && c.g > 220 && c.b > 180 && c.b < 245;
}
bool Night(Rgba c) {
    return c.b > c.r && c.b > c.g && c.r < 90 && c.g < 90;
}
// A block on the board: bright, not the board's navy.
bool Block(Rgba c) {
    return std::max({c.r, c.g, c.b}) > 150 && !(c.b > c.r + 40 && c.b > c.g + 40 && c.r < 120);
}

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tilevo_play_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        xvfb_ = e2e::FindOnPath("xvfb-run");
        ASSERT_FALSE(xvfb_.empty()) << "xvfb-run is missing: scripts/bootstrap installs it";
        ASSERT_FALSE(e2e::FindOnPath("xdotool").empty())
            << "xdotool is missing: scripts/bootstrap installs it";
    }
    void TearDown() override { fs::remove_all(dir_); }

    SDL_Surface* Load(const fs::path& file) {
        SDL_Surface* image = IMG_Load(file.c_str());
        EXPECT_NE(image, nullptr) << file << ": " << IMG_GetError();
        if (image) {
            EXPECT_EQ(image->w, 540);
            EXPECT_EQ(image->h, 1080);
            size_t distinct = 0;
            double commonest = 1;
            e2e::Look(image, distinct, commonest);
            EXPECT_GT(distinct, 300u) << file << " looks blank";
        }
        return image;
    }
    // Whether the box around canvas point (x, y), half-size h canvas units, is mostly `test`.
    static bool Mostly(SDL_Surface* image, int x, int y, int h, bool (*test)(Rgba)) {
        const int x0 = Px(x - h), x1 = Px(x + h), y0 = Py(y + h), y1 = Py(y - h);
        const int n = CountPixels(image, x0, y0, x1, y1, test);
        return n * 2 > (x1 - x0) * (y1 - y0);
    }
    void ExpectHome(SDL_Surface* home) {
        EXPECT_TRUE(Mostly(home, 0, -760, 60, Yellow)) << "the yellow classic button";
        EXPECT_TRUE(Mostly(home, 300, -575, 16, Green)) << "the green journey button";
        EXPECT_GT(CountPixels(home, Px(-120), Py(900), Px(320), Py(800), Gold), 800)
            << "the gold title";
    }

    fs::path dir_;
    std::string xvfb_;
};

TEST_F(WindowPlay, LoadingHomeAGameItsSettingsAndHomeAgain) {
    const std::vector<std::string> env = {"SDL_AUDIODRIVER=no-such-device",
                                          "ASAN_OPTIONS=detect_leaks=0"};
    // The loading screen lasts half a second: its own run takes its picture, on a display of
    // its own beside the play.
    const fs::path loading = dir_ / "loading.png";
    auto loadingRun = std::async(std::launch::async, [&] {
        return e2e::RunProgram({xvfb_, "-a", "-s", "-screen 0 1280x1200x24", TILEVO_EXE, "--window",
                                "540x1080", "--data-dir", (dir_ / "first").string(), "--screenshot",
                                loading.string(), "--after", "0.2"},
                               dir_ / "loading.txt", env);
    });

    const fs::path data = dir_ / "data";
    e2e::RunResult run = e2e::RunProgram({xvfb_, "-a", "-s", "-screen 0 1280x1200x24", "bash",
                                          TILEVO_PLAY_SCRIPT, TILEVO_EXE, data.string()},
                                         dir_ / "play.txt", env, 180);
    const e2e::RunResult loadingResult = loadingRun.get();
    ASSERT_EQ(loadingResult.exitCode, 0) << loadingResult.output;
    if (SDL_Surface* shot = Load(loading)) {
        EXPECT_GT(CountPixels(shot, Px(-390), Py(-530), Px(-100), Py(-590), Green), 500)
            << "the progress bar has started to fill";
        EXPECT_GT(CountPixels(shot, Px(-300), Py(80), Px(300), Py(-80), Gold), 2000) << "the title";
        SDL_FreeSurface(shot);
    }

    std::ifstream gameLog(data / "game.log");
    const std::string log(std::istreambuf_iterator<char>(gameLog), {});
    ASSERT_EQ(run.exitCode, 0) << run.output << "\n" << log;

    const fs::path shots = data / "screenshots";
    SDL_Surface* home = Load(shots / "home.png");
    SDL_Surface* game = Load(shots / "game.png");
    SDL_Surface* played = Load(shots / "played.png");
    SDL_Surface* settings = Load(shots / "settings.png");
    SDL_Surface* again = Load(shots / "home-again.png");
    ASSERT_TRUE(home && game && played && settings && again);

    ExpectHome(home);
    // The game: the empty board in the middle, the blue settings button top left.
    EXPECT_TRUE(Mostly(game, 0, 110, 300, Night)) << "an empty board";
    EXPECT_TRUE(Mostly(game, -420, 950, 40, [](Rgba c) { return c.b > 180; }))
        << "the settings button (blue with a white gear)";
    // The drags put blocks on the board. The shapes are random: a bright share of each 60 px
    // cell (about 2000 pixels) for at least two cells.
    const auto blocks = [](SDL_Surface* s) {
        return CountPixels(s, Px(-480), Py(590), Px(480), Py(-370), Block);
    };
    EXPECT_GT(blocks(played), blocks(game) + 2 * 2000) << "shapes were placed";
    // The settings dialog: its cream panel over the dimmed game.
    EXPECT_TRUE(Mostly(settings, -380, -300, 30, Cream));
    EXPECT_FALSE(Mostly(game, -380, -300, 30, Cream));
    ExpectHome(again);

    for (SDL_Surface* s : {home, game, played, settings, again}) SDL_FreeSurface(s);
    std::ifstream journal(data / "analytics.jsonl");
    const std::string events(std::istreambuf_iterator<char>(journal), {});
    EXPECT_NE(events.find("\"level_start\""), std::string::npos) << "a classic game started";
}

}  // namespace
