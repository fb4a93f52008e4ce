/*
 * Provokes failed checks and compares what reaches the log with what the checked function returns.
 * The fixture routes the log into a capture sink for each test, so the tests can also prove that a
 * passing check stays silent. Path shortening is tested on its own with literal paths.
 */
#include "engine/core/Check.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace {

class CheckTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetSink(log_); }
    void TearDown() override { engine::Log::ResetStatics(); }
    // gtest builds a new fixture for each test, so the captured lines start out empty.
    std::shared_ptr<engine::CaptureLogSink> log_ = std::make_shared<engine::CaptureLogSink>();
};

int g_halfCheckLine = 0;

int Half(const int* value) {
    // The + 1 points at the check on the next line, so nothing may come between the two; the test
    // builds its expected message from this number.
    g_halfCheckLine = __LINE__ + 1;
    TILEVO_CHECK(value != nullptr, -1);
    return *value / 2;
}

void Bump(int* counter) {
    // Without a second argument the check simply returns, which keeps a null counter from being
    // incremented below.
    TILEVO_CHECK(counter);
    ++*counter;
}

TEST_F(CheckTest, AFailedCheckLogsItsConditionFileAndLineAndReturns) {
    const int four = 4;
    EXPECT_EQ(Half(&four), 2);
    EXPECT_TRUE(log_->Lines().empty());

    EXPECT_EQ(Half(nullptr), -1);
    EXPECT_TRUE(
        log_->Contains(engine::LogLevel::Error,
                       "[Check] value != nullptr failed at tests/engine/core/Check_test.cpp:" +
                           std::to_string(g_halfCheckLine)));

    int counter = 0;
    Bump(&counter);
    Bump(nullptr);
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "[Check] counter failed at"));
}

// The cut is not simply at "src": a path under tests/src keeps its "tests", while a layered build
// path loses all that stands before "src".
TEST_F(CheckTest, ThePathStartsAtTheProjectsTopFolder) {
    const struct {
        std::string_view file;
        std::string_view shown;
    } cases[] = {
        {"/work/tilevo/src/core/TileGame.cpp", "src/core/TileGame.cpp"},
        {"/work/tilevo/tests/src/core/TileGlobe_test.cpp", "tests/src/core/TileGlobe_test.cpp"},
        {"/work/tilevo/build/release/layers/game_core/src/core/TileGame.h", "src/core/TileGame.h"},
        {"/work/tilevo/engine/ui/Button.cpp", "engine/ui/Button.cpp"},
        {"../../sdk/ads/AdScreen.cpp", "sdk/ads/AdScreen.cpp"},
        {"Elsewhere.cpp", "Elsewhere.cpp"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Check::ProjectPath(c.file), c.shown) << c.file;
}

TEST_F(CheckTest, RefsNamesEveryMissingReference) {
    int present = 0;
    EXPECT_TRUE(engine::Check::Refs("Game", {{"TileGame.tileBoard", &present}}));
    EXPECT_TRUE(log_->Lines().empty());

    // Refs goes through the whole list instead of stopping at the first null: two nulls among
    // three entries give two log lines.
    EXPECT_FALSE(engine::Check::Refs("Game", {{"TileGame.tileBoard", &present},
                                              {"TileGame.tileShapes", nullptr},
                                              {"UIGameTop", nullptr}}));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error,
                               "[Check] Game: missing reference TileGame.tileShapes"));
    EXPECT_TRUE(
        log_->Contains(engine::LogLevel::Error, "[Check] Game: missing reference UIGameTop"));
    EXPECT_EQ(log_->Count("missing reference"), 2u);
}

}  // namespace
