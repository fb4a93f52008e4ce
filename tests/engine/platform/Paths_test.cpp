/*
 * Checks which folder is picked for persistent data from an explicit path and three environment
 * variables, and that the pick is kept until a reset. EnvGuard clears the variables for the length
 * of a test and the fixture resets Paths on both sides, so no earlier choice plays a part. Asking
 * for the path also creates the folder, which is why the cases point it into a temporary one.
 */
#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears environment variables for one test and puts them back afterwards.
class EnvGuard {
public:
    explicit EnvGuard(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* v = std::getenv(name);
            // Name and value are copied before the variable is cleared, because unsetenv may
            // invalidate the pointer from getenv.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
    }
    ~EnvGuard() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override { Paths::ResetStatics(); }
    void TearDown() override { Paths::ResetStatics(); }

    // Members are built before SetUp and destroyed after TearDown, so the real variables are back
    // only once Paths has been reset.
    EnvGuard env_{"TILEVO_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    testing::TempFolder root_;
};

TEST_F(PathsTest, DataFolderFollowsTheOrderOfPrecedence) {
    const fs::path root = root_.Path();
    ::setenv("HOME", (root / "home").c_str(), 1);
    EXPECT_EQ(Paths::PersistentDataPath(), root / "home" / ".local" / "share" / "tilevo");

    // The first answer is kept, so a new variable is seen only after a reset. The weaker variables
    // stay set from step to step, which shows that the new one wins over them.
    Paths::ResetStatics();
    ::setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    EXPECT_EQ(Paths::PersistentDataPath(), root / "xdg" / "tilevo");

    Paths::ResetStatics();
    ::setenv("TILEVO_DATA_DIR", (root / "env").c_str(), 1);
    EXPECT_EQ(Paths::PersistentDataPath(), root / "env");

    // There is no reset before this: an explicit path replaces even a choice already made.
    Paths::SetPersistentDataPath(root / "flag");
    EXPECT_EQ(Paths::PersistentDataPath(), root / "flag");
    for (const char* dir : {"home/.local/share/tilevo", "xdg/tilevo", "env", "flag"}) {
        EXPECT_TRUE(fs::is_directory(root / dir)) << dir;
    }
}

TEST_F(PathsTest, TheChoiceHoldsForTheRun) {
    ::setenv("TILEVO_DATA_DIR", (root_.Path() / "first").c_str(), 1);
    const fs::path first = Paths::PersistentDataPath();
    ::setenv("TILEVO_DATA_DIR", (root_.Path() / "second").c_str(), 1);
    EXPECT_EQ(Paths::PersistentDataPath(), first);
}

TEST_F(PathsTest, EmptyVariablesCountAsUnset) {
    ::setenv("TILEVO_DATA_DIR", "", 1);
    ::setenv("XDG_DATA_HOME", "", 1);
    ::setenv("HOME", root_.Path().c_str(), 1);
    // Taken literally, an empty XDG_DATA_HOME would give the relative path "tilevo" in the working
    // directory.
    EXPECT_EQ(Paths::PersistentDataPath(), root_.Path() / ".local" / "share" / "tilevo");
}

}  // namespace
}  // namespace engine
