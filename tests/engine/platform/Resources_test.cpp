/*
 * Checks how a resource name without an extension is resolved to a file in the assets folder,
 * read, and kept in a cache. The fixture builds a small assets tree in a temporary folder, with
 * one file outside it, and captures the log so that results and warnings can be checked together.
 * The cache outlives a single test, so it is cleared on both sides. The last test does without the
 * fixture and checks how the assets folder itself is chosen.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetAssetsPath(assets_.Path() / "assets");
        Resources::ClearCache();
        Log::SetSink(log_);
        // This and the next file share the name Data/TbShape, so a lookup has to choose between
        // them, and .csv comes before .txt.
        Put("assets/Data/TbShape.csv", "ID,Name\n1,dot\n");
        Put("assets/Data/TbShape.txt", "loses to the csv");
        Put("assets/AppSettings.json", "{\"debugEnabled\":true}");
        Put("assets/Notes.txt", "plain");
        // The length is needed because the second byte is zero and would otherwise end the string
        // after one byte.
        Put("assets/Journey/Group1.bytes", std::string("\x01\x00\xFF", 3));
        // A real file one level above the assets folder. The refused paths would find it, so a
        // refusal cannot be mistaken for a file that does not exist.
        Put("outside.txt", "secret");
    }
    void TearDown() override {
        Resources::ClearCache();
        Paths::ResetStatics();
        Log::ResetStatics();
    }
    void Put(const std::string& relative, const std::string& text) {
        fs::path file = assets_.Path() / relative;
        // The folders are made on demand, so a relative path may name new ones. Writing to an
        // existing file replaces its content.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    testing::TempFolder assets_;
    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
};

TEST_F(ResourcesTest, FindsTheFirstExtensionThatExists) {
    struct Case {
        const char* path;
        std::string text;
    };
    const Case cases[] = {
        {"Data/TbShape", "ID,Name\n1,dot\n"},
        {"AppSettings", "{\"debugEnabled\":true}"},
        {"Notes", "plain"},
        {"Journey/Group1", std::string("\x01\x00\xFF", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(Resources::Exists(c.path));
        EXPECT_EQ(Resources::LoadText(c.path), c.text);
    }
    EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(ResourcesTest, KeepsWhatItLoadedForTheRun) {
    ASSERT_EQ(Resources::LoadText("Notes"), "plain");
    Put("assets/Notes.txt", "changed on disk");
    // The file has changed, but the text loaded first is still given, until the cache is cleared.
    EXPECT_EQ(Resources::LoadText("Notes"), "plain");
    Resources::ClearCache();
    EXPECT_EQ(Resources::LoadText("Notes"), "changed on disk");
}

TEST_F(ResourcesTest, AMissingResourceIsAWarningAndNothing) {
    EXPECT_FALSE(Resources::Exists("Data/TbMissing"));
    EXPECT_EQ(Resources::LoadText("Data/TbMissing"), std::nullopt);
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "Data/TbMissing"));
    // A folder of that name is not a resource.
    EXPECT_EQ(Resources::LoadText("Data"), std::nullopt);
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheAssetsFolder) {
    // Joining an absolute path to a folder with the / of std::filesystem drops the folder, so
    // joining alone would not keep this one inside.
    const fs::path absolute = assets_.Path() / "outside";
    // The second path starts inside the assets folder and then climbs two levels, so looking for
    // ".." at the start alone would miss it. The empty name is refused as well.
    for (std::string path : {std::string("../outside"), std::string("Data/../../outside"),
                             absolute.string(), std::string("")}) {
        SCOPED_TRACE(path);
        // Without this, the warning of an earlier path would satisfy the check for this one.
        log_->Clear();
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_TRUE(log_->Contains(LogLevel::Warning, "[Resources]"));
    }
}

TEST(ResourcesAssetsPath, ExplicitThenEnvironmentThenBuildTree) {
    Paths::ResetStatics();
    const char* saved = std::getenv("TILEVO_ASSETS");
    // Copied before the variable changes, since setenv may invalidate the pointer from getenv.
    const std::string savedValue = saved ? saved : "";
    ::setenv("TILEVO_ASSETS", "/env/assets", 1);
    EXPECT_EQ(Paths::AssetsPath(), fs::path("/env/assets"));
    // The variable is still set here, so this shows that the explicit path wins over it.
    Paths::SetAssetsPath("/explicit");
    EXPECT_EQ(Paths::AssetsPath(), fs::path("/explicit"));
    Paths::ResetStatics();
    ::unsetenv("TILEVO_ASSETS");
    // With neither a path nor a variable, the folder fixed at build time by this macro is used.
    EXPECT_EQ(Paths::AssetsPath(), fs::path(TILEVO_SOURCE_ASSETS));
    // If the variable was unset at the start, the unsetenv above has already left it that way.
    if (saved) ::setenv("TILEVO_ASSETS", savedValue.c_str(), 1);
}

}  // namespace
}  // namespace engine
