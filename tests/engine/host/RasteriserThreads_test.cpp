/*
 * Checks that the rasteriser's thread variable is set to 2 when it is unset or empty, and that a
 * value already there is kept, even "0". The variable belongs to the whole process, so the fixture
 * saves it before each test and restores it afterwards.
 */
#include "engine/host/RasteriserThreads.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

// The variable as the test found it comes back afterwards.
class RasteriserThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string, because a later setenv may invalidate the pointer getenv returned.
        if (const char* v = std::getenv(kName)) saved_ = v;
    }
    void TearDown() override {
        if (saved_)
            ::setenv(kName, saved_->c_str(), 1);
        else
            ::unsetenv(kName);
    }
    static constexpr const char* kName = "LP_NUM_THREADS";
    // Empty means the variable was not set at all, which is restored by unsetting it.
    std::optional<std::string> saved_;
};

TEST_F(RasteriserThreadsTest, UnsetOrEmptyGetsTheCapAndThePlayersValueWins) {
    struct Case {
        const char* set;  // null: unset
        const char* after;
    };
    for (const Case& c : {Case{nullptr, "2"}, Case{"", "2"}, Case{"8", "8"}, Case{"0", "0"}}) {
        SCOPED_TRACE(c.set ? c.set : "unset");
        if (c.set)
            ::setenv(kName, c.set, 1);
        else
            ::unsetenv(kName);
        EXPECT_EQ(engine::CapRasteriserThreads(), c.after);
        ASSERT_NE(std::getenv(kName), nullptr);
        EXPECT_STREQ(std::getenv(kName), c.after);
    }
}

}  // namespace
