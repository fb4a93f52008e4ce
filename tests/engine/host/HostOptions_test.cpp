/*
 * Checks how command-line arguments become window, capture and logging settings, and how frame
 * times are recorded and summarised. The parser cases pass a list of arguments and an error string
 * to one call and read the optional it returns: filled on success, empty with a message on
 * refusal. The frame-time cases add milliseconds by hand, so the results don't depend on a clock,
 * then read back the statistics and the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/host/FrameTimeLog.h"
#include "engine/host/HostOptions.h"

namespace engine {
namespace {

TEST(HostOptions, ReadsEveryFlagAndPassesTheRestOn) {
    std::string error;
    auto o = ParseHostOptions({"--gallery", "--window", "540x1080", "--screenshot", "out.png",
                               "--after", "1.5", "--fps-log", "f.csv", "--data-dir", "/tmp/d",
                               "--no-vsync", "--quit-after", "3", "--debug-log"},
                              error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 540);
    EXPECT_EQ(o->height, 1080);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_DOUBLE_EQ(o->after, 1.5);
    EXPECT_EQ(o->fpsLog, "f.csv");
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_FALSE(o->vsync);
    EXPECT_DOUBLE_EQ(o->quitAfter, 3);
    EXPECT_TRUE(o->debugLog);
    // An argument the parser does not know is no error: it is kept here for the caller, without
    // the known flags and their values.
    EXPECT_EQ(o->rest, std::vector<std::string>{"--gallery"});
}

TEST(HostOptions, DefaultsToThePortraitWindow) {
    std::string error;
    auto o = ParseHostOptions({}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->width, 450);
    EXPECT_EQ(o->height, 900);
    EXPECT_TRUE(o->screenshot.empty());
    EXPECT_FALSE(o->debugLog);
}

TEST(HostOptions, MalformedValuesAreRefusedWithTheirName) {
    // "10x10" has the right form and is refused for its size; the other values are incomplete, not
    // a number, negative or absent.
    const std::vector<std::vector<std::string>> bad = {
        {"--window", "450"},   {"--window", "450x"},
        {"--window", "10x10"}, {"--window", "450x900x2"},
        {"--after", "soon"},   {"--after", "-1"},
        {"--after", "nan"},    {"--screenshot"},
        {"--quit-after", ""},  {"--fps-log"}};
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseHostOptions(args, error)) << args[0];
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

TEST(FrameTimeLog, QuantilesSkipTheWarmupAndTheFileHasOneLinePerFrame) {
    auto path = std::filesystem::temp_directory_path() / "tilevo_frame_log_test.csv";
    {
        // The log is destroyed at the end of this block, before the file is read back.
        FrameTimeLog log;
        ASSERT_TRUE(log.Open(path.string()));
        log.Add(100);  // warm-up frame
        for (double ms : {3.0, 1.0, 2.0, 5.0, 4.0}) log.Add(ms);
        // The second argument is how many first frames to skip. Skipping one drops the 100 and
        // leaves 1 to 5, whose median is 3; skipping ten of six leaves nothing, which gives 0.
        EXPECT_DOUBLE_EQ(log.Quantile(0.5, 1), 3.0);
        EXPECT_DOUBLE_EQ(log.Quantile(1.0, 1), 5.0);
        EXPECT_DOUBLE_EQ(log.Quantile(0.5, 10), 0.0);
        EXPECT_EQ(log.Summary(1), "frames 5, median 3.00 ms, p95 5.00 ms");
    }
    std::ifstream in(path);
    std::string line;
    int lines = 0;
    std::getline(in, line);
    EXPECT_EQ(line, "frame,ms");
    while (std::getline(in, line)) ++lines;
    // The warm-up frame is in the file too, so 1 + 5 lines follow the header read above.
    EXPECT_EQ(lines, 6);
    std::filesystem::remove(path);
}

TEST(FrameTimeLog, UnwritablePathIsReportedAndRecordingGoesOn) {
    FrameTimeLog log;
    EXPECT_FALSE(log.Open("/nonexistent-dir/x/frames.csv"));
    log.Add(2);
    EXPECT_EQ(log.count(), 1u);
}

}  // namespace
}  // namespace engine
