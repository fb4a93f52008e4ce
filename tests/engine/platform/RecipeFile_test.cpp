// A cache file that cannot be used is made again, whatever sits in its place; the window
// aborted or hung at every start on some of these.
#include "engine/platform/RecipeFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKind = "TEST-CACHE-1";
constexpr std::string_view kRecipe = "recipe-a";

class RecipeFileTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetSink(log_); }
    void TearDown() override { Log::ResetStatics(); }

    // The payload Read hands over, or nullopt when it refused the file.
    std::optional<std::string> Read() {
        std::optional<std::string> got;
        const bool ok = RecipeFile::Read(file_, kKind, kRecipe, [&](std::string_view payload) {
            got = std::string(payload);
            return true;
        });
        EXPECT_EQ(ok, got.has_value());
        return got;
    }

    testing::TempFolder folder_;
    fs::path file_ = folder_.Path() / "cache" / "atlas.bin";
    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
};

TEST_F(RecipeFileTest, WhatIsWrittenReadsBackAndNoFileIsQuiet) {
    EXPECT_EQ(Read(), std::nullopt);
    EXPECT_FALSE(log_->Contains("[Cache]"));
    ASSERT_TRUE(RecipeFile::Write(file_, kKind, kRecipe, std::string("pix\0els", 7)));
    EXPECT_EQ(Read(), std::string("pix\0els", 7));
    // Another recipe is not read.
    EXPECT_FALSE(RecipeFile::Read(file_, kKind, "recipe-b", [](std::string_view) { return true; }));
}

// Every byte of the file matters: a flipped bit in the pictures or the sounds is made again.
TEST_F(RecipeFileTest, AnyFlippedByteMakesTheFileUnused) {
    const std::string payload = "0123456789abcdef";
    const std::string whole = RecipeFile::Encode(kKind, kRecipe, payload);
    ASSERT_TRUE(RecipeFile::Decode(kKind, kRecipe, whole).has_value());
    for (size_t i = 0; i < whole.size(); ++i) {
        std::string flipped = whole;
        flipped[i] = static_cast<char>(flipped[i] ^ 0x10);
        EXPECT_FALSE(RecipeFile::Decode(kKind, kRecipe, flipped).has_value()) << "byte " << i;
    }
}

TEST_F(RecipeFileTest, AnythingButAReadableFileInItsPlaceIsMadeAgainAndWrittenOver) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
        {"a named pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        {"a huge file",
         [](const fs::path& f) {
             std::ofstream(f) << "x";
             fs::resize_file(f, 8ull << 30);  // sparse: no disk is used
         }},
        {"flipped bytes",
         [](const fs::path& f) {
             std::string bytes = RecipeFile::Encode(kKind, kRecipe, "payload");
             bytes.back() ^= 1;
             std::ofstream(f, std::ios::binary) << bytes;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file_.parent_path());
        fs::create_directories(file_.parent_path());
        c.make(file_);
        log_->Clear();
        EXPECT_EQ(Read(), std::nullopt);
        EXPECT_TRUE(log_->Contains("making it again"));
        ASSERT_TRUE(RecipeFile::Write(file_, kKind, kRecipe, "made again"));
        EXPECT_EQ(Read(), "made again");
    }
}

}  // namespace
}  // namespace engine
