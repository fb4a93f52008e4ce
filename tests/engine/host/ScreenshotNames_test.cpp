/*
 * Checks how the next screenshot name is chosen from the files a folder already holds: one above
 * the highest number found, or 001 when no name matches. Each test works in its own temporary
 * folder, named after the test, which is emptied before the test and removed after it.
 */
#include "engine/host/ScreenshotNames.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class ScreenshotNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tilevo-shots-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left pictures here, and their numbers would change the
        // expected names.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Touch(const std::string& name) { std::ofstream(dir_ / name) << "x"; }
    std::string Next() const { return engine::NextScreenshotPath(dir_).filename().string(); }
    fs::path dir_;
};

TEST_F(ScreenshotNamesTest, NumberingGoesOnAfterTheHighestPictureAlreadyThere) {
    struct Case {
        std::vector<std::string> present;
        const char* next;
    };
    // Three digits are the least width, not a limit: 999 is followed by 1000.
    const Case cases[] = {
        {{}, "tilevo-001.png"},
        {{"tilevo-001.png", "tilevo-002.png"}, "tilevo-003.png"},
        {{"tilevo-007.png", "tilevo-002.png"}, "tilevo-008.png"},  // a gap is not refilled
        {{"tilevo-999.png"}, "tilevo-1000.png"},
        // Names of other files, or near misses, do not count.
        {{"tilevo-abc.png", "tilevo-004.jpg", "other-009.png", "tilevo-.png", "tilevo-5x.png",
          "tilevo--3.png"},
         "tilevo-001.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        // Without a fresh folder the cases would add up: the 999 of one case would still be the
        // highest number in the next.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const auto& name : c.present) Touch(name);
        EXPECT_EQ(Next(), c.next);
    }
}

TEST_F(ScreenshotNamesTest, AMissingFolderStartsAtOne) {
    fs::remove_all(dir_);
    EXPECT_EQ(Next(), "tilevo-001.png");
}

}  // namespace
