/*
 * Tests the key and value store that the game keeps in prefs.json, using real files in a temporary
 * folder. The setters change values in memory, Save writes them out atomically, and the first
 * access after a reset reads the file again, which is how Restart imitates a new process. A file
 * that cannot be used is moved aside and logged, and the store starts empty. Preferences, Paths,
 * AtomicFile and Log all keep static state, so the fixture sets it up and resets it around each
 * test.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Paths.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteAll(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path comes first, so the store can only ever find the file in this test's folder.
        Paths::SetPersistentDataPath(folder_.Path());
        Preferences::ResetStatics();
        Log::SetSink(log_);
    }
    void TearDown() override {
        AtomicFile::ResetStatics();
        // Forgets the values without saving them, so nothing carries over into the next test.
        Preferences::ResetStatics();
        Paths::ResetStatics();
        Log::ResetStatics();
    }
    // What a new process would see: nothing in memory, the file read again.
    void Restart() { Preferences::ResetStatics(); }

    testing::TempFolder folder_;
    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
};

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
    Preferences::SetInt("GameMinutes", 42);
    Preferences::SetInt("negative", -7);
    // 0.1 has no exact binary form, so the text in the file must carry enough digits to give back
    // the same float.
    Preferences::SetFloat("volume", 0.1f);
    // A whole float must still be a float after the restart. Stored as a plain 2 it would count as
    // an integer, and GetFloat would return its default.
    Preferences::SetFloat("whole", 2.0f);
    Preferences::SetString("uuid", "ab-\"cd\"\n\xC3\xA9");
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Preferences::FilePath(), folder_.Path() / "prefs.json");

    Restart();
    EXPECT_EQ(Preferences::GetInt("GameMinutes"), 42);
    EXPECT_EQ(Preferences::GetInt("negative"), -7);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Preferences::GetString("uuid"), "ab-\"cd\"\n\xC3\xA9");
    EXPECT_FALSE(fs::exists(AtomicFile::TempPathFor(Preferences::FilePath())));
    // Ordinary saving and loading logs nothing.
    EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(PreferencesTest, AGetOfAnotherTypeGivesTheDefault) {
    Preferences::SetInt("i", 3);
    Preferences::SetFloat("f", 1.5f);
    Preferences::SetString("s", "7");
    ASSERT_TRUE(Preferences::Save());
    Restart();
    // Nothing is converted between types: an integer is not widened to a float, a float is not
    // rounded, and the text "7" is not parsed.
    EXPECT_EQ(Preferences::GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(Preferences::GetString("i", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("f", -1), -1);
    EXPECT_EQ(Preferences::GetInt("s", -1), -1);
    EXPECT_EQ(Preferences::GetInt("missing", 9), 9);
    EXPECT_TRUE(Preferences::HasKey("s"));
    EXPECT_FALSE(Preferences::HasKey("missing"));
}

TEST_F(PreferencesTest, IntegersOutsideTheIntRangeGiveTheDefault) {
    // Both values are multiples of 2^32, so cutting them to 32 bits would give 0, which looks like
    // a real setting.
    WriteAll(Preferences::FilePath(), R"({"big": 4294967296, "small": -4294967296, "ok": 5})");
    EXPECT_EQ(Preferences::GetInt("big", -1), -1);
    EXPECT_EQ(Preferences::GetInt("small", -1), -1);
    EXPECT_EQ(Preferences::GetInt("ok", -1), 5);
    // Said once per key and run, not at every read.
    EXPECT_EQ(Preferences::GetInt("big", -1), -1);
    // Three reads failed, but only two keys are concerned.
    EXPECT_EQ(log_->Count("does not fit"), 2u);
    EXPECT_TRUE(log_->Contains("prefs.json: big = 4294967296 does not fit"));
}

TEST_F(PreferencesTest, DeletionsAndUnsavedChanges) {
    Preferences::SetInt("keep", 1);
    Preferences::SetInt("drop", 2);
    ASSERT_TRUE(Preferences::Save());
    Preferences::DeleteKey("drop");
    // Deleting a key that does not exist is no error and does not stop the next save.
    Preferences::DeleteKey("never-there");
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("unsaved", 3);
    // Drops what is only in memory, so the value set after the last save is gone.
    Restart();
    EXPECT_EQ(Preferences::GetInt("keep"), 1);
    EXPECT_FALSE(Preferences::HasKey("drop"));
    EXPECT_FALSE(Preferences::HasKey("unsaved"));

    Preferences::DeleteAll();
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("keep"));
}

TEST_F(PreferencesTest, AnInterruptedFlushLeavesThePreviousFile) {
    Preferences::SetInt("revoke_num", 1);
    ASSERT_TRUE(Preferences::Save());
    const std::string before = ReadAll(Preferences::FilePath());

    Preferences::SetInt("revoke_num", 2);
    // The new contents reach the temporary file, but it is never renamed over the real one.
    AtomicFile::SetSimulateCrashBeforeRename(true);
    EXPECT_FALSE(Preferences::Save());
    AtomicFile::SetSimulateCrashBeforeRename(false);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "[Preferences] save failed"));
    // The crash left its temporary file behind; the real one is untouched.
    EXPECT_TRUE(fs::exists(AtomicFile::TempPathFor(Preferences::FilePath())));
    EXPECT_EQ(ReadAll(Preferences::FilePath()), before);

    Restart();
    EXPECT_EQ(Preferences::GetInt("revoke_num"), 1);
    // The next flush goes through and replaces the leftover.
    Preferences::SetInt("revoke_num", 3);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("revoke_num"), 3);
    EXPECT_FALSE(fs::exists(AtomicFile::TempPathFor(Preferences::FilePath())));
}

// A save of what the file already holds writes nothing: the file stays the same file (an
// atomic write would have renamed a new one over it). Any change is written again.
TEST_F(PreferencesTest, ASaveOfUnchangedValuesLeavesTheFileAlone) {
    struct stat first {};
    struct stat now {};
    // Returns the file's inode number, which a rename over the file would change, or 0 if the file
    // cannot be examined.
    auto inode = [](const fs::path& file, struct stat& st) {
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    Preferences::SetInt("launches", 1);
    ASSERT_TRUE(Preferences::Save());
    const ino_t written = inode(Preferences::FilePath(), first);
    ASSERT_NE(written, ino_t{0});
    // Setting the value it already has is not a change, so the save below succeeds without
    // writing.
    Preferences::SetInt("launches", 1);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(inode(Preferences::FilePath(), now), written);

    // A file a new process reads holding the same values, even in another layout, is not
    // rewritten either.
    WriteAll(Preferences::FilePath(), "{ \"launches\" : 1 }");
    Restart();
    const ino_t byHand = inode(Preferences::FilePath(), now);
    EXPECT_TRUE(Preferences::Save());
    EXPECT_EQ(ReadAll(Preferences::FilePath()), "{ \"launches\" : 1 }");
    EXPECT_EQ(inode(Preferences::FilePath(), now), byHand);

    Preferences::SetInt("launches", 2);
    ASSERT_TRUE(Preferences::Save());
    // Saved files are compact, without spaces or line breaks.
    EXPECT_EQ(ReadAll(Preferences::FilePath()), R"({"launches":2})");
    // Back to a value the file once held is still a change to write.
    Preferences::SetInt("launches", 1);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("launches"), 1);
    EXPECT_TRUE(log_->Lines().empty());
}

// Runs the test below once for each kind of unusable file.
class CorruptPreferencesTest : public PreferencesTest,
                               public ::testing::WithParamInterface<std::string> {};

TEST_P(CorruptPreferencesTest, FallsBackToAnEmptyStoreAndKeepsTheFileAside) {
    const std::string bad = GetParam();
    WriteAll(Preferences::FilePath(), bad);

    // The first read loads the file, finds it unusable and moves it aside; the caller simply gets
    // its default.
    EXPECT_EQ(Preferences::GetInt("anything", 5), 5);
    EXPECT_FALSE(Preferences::HasKey("anything"));
    // Two reads have been made, but the failure is logged only once.
    EXPECT_EQ(log_->Count("[Preferences]"), 1u);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "prefs.json.corrupt"));
    fs::path aside = Preferences::FilePath();
    aside += ".corrupt";
    // The copy must match byte for byte, so nothing of the player's data is lost even though it
    // could not be read.
    EXPECT_EQ(ReadAll(aside), bad);

    // Saving afresh does not touch the kept copy.
    Preferences::SetInt("fresh", 1);
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_EQ(Preferences::GetInt("fresh"), 1);
    EXPECT_EQ(ReadAll(aside), bad);
}

// The cases are an empty file, one cut short, valid JSON that is not an object, text after the
// object, a stray zero byte, nesting far too deep, and a file over the size limit (5u << 20 is
// 5,242,880 characters for the value alone).
INSTANTIATE_TEST_SUITE_P(BadFiles, CorruptPreferencesTest,
                         ::testing::Values("", "{\"a\": 1", "[1, 2]", "42", "\"text\"",
                                           "{\"a\": 1} x", "{\"a\": 1}{}",
                                           std::string("{\"a\"\0: 1}", 9),
                                           // Parsed, this would overflow the stack when saved.
                                           "{\"a\":" + std::string(5000, '[') +
                                               std::string(5000, ']') + "}",
                                           "{\"a\":\"" + std::string(5u << 20, 'x') + "\"}"));

TEST_F(PreferencesTest, AByteOrderMarkBeforeTheFileIsSkipped) {
    // These three bytes are the UTF-8 byte order mark, which some editors put at the start of a
    // file. JSON has no place for it, but the file counts as good.
    WriteAll(Preferences::FilePath(), "\xEF\xBB\xBF{\"revoke_num\": 4}");
    EXPECT_EQ(Preferences::GetInt("revoke_num"), 4);
    EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(PreferencesTest, NestingUpToTheLimitAndBracketsInTextsLoad) {
    // 63 lists inside the outer object make 64 levels, exactly the most that is allowed.
    const std::string nested = std::string(63, '[') + std::string(63, ']');
    WriteAll(Preferences::FilePath(),
             "{\"deep\": " + nested + ", \"text\": \"" + std::string(100, '[') + "\\\"\"}");
    // The 100 brackets sit inside a text and do not count as nesting. The escaped quote at its end
    // must not be taken for the end of the text.
    EXPECT_EQ(Preferences::GetString("text"), std::string(100, '[') + "\"");
    EXPECT_TRUE(Preferences::HasKey("deep"));
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(PreferencesTest, AFloatBeyondFloatRangeGivesTheDefault) {
    // 1e300 is a valid double but far beyond the largest float, about 3.4e38, so a plain
    // conversion would not give a usable number.
    WriteAll(Preferences::FilePath(), R"({"volume": 1e300, "tiny": -1e300, "ok": 0.5})");
    EXPECT_EQ(Preferences::GetFloat("volume", 0.25f), 0.25f);
    EXPECT_EQ(Preferences::GetFloat("tiny", 0.25f), 0.25f);
    EXPECT_EQ(Preferences::GetFloat("ok"), 0.5f);
    EXPECT_EQ(log_->Count("does not fit"), 2u);
}

// What the game writes it must read back: a compact file of 1.4 MB (a list of 700,000 zeros
// under one key) came back indented at 4.9 MB, over the limit of the next start.
TEST_F(PreferencesTest, WhatIsSavedLoadsAgainAndAStoreOverTheLimitIsNeverWritten) {
    constexpr size_t kLimit = JsonFile::kStoredMaxBytes;
    std::string list = "[0";
    // The loop adds 699,999 times two characters to the first two, so the list is 1,400,000 bytes
    // long before its closing bracket.
    for (int i = 1; i < 700000; ++i) list += ",0";
    WriteAll(Preferences::FilePath(), R"({"revoke_num": 3, "list": )" + list + "]}");
    Restart();
    // A real change, so that the save has to write the whole store again.
    Preferences::SetInt("GameMinutes", 5);
    ASSERT_TRUE(Preferences::Save());
    const std::string written = ReadAll(Preferences::FilePath());
    EXPECT_LT(written.size(), kLimit);
    Restart();
    EXPECT_EQ(Preferences::GetInt("revoke_num"), 3);
    EXPECT_EQ(Preferences::GetInt("GameMinutes"), 5);
    // No copy set aside means that the saved file was accepted on loading.
    EXPECT_FALSE(fs::exists(JsonFile::AsidePathFor(Preferences::FilePath())));

    // The value alone is as long as the limit, so with its quotes, its key and the other entries
    // the file must exceed it.
    Preferences::SetString("huge", std::string(kLimit, 'x'));
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "save refused"));
    EXPECT_EQ(ReadAll(Preferences::FilePath()), written);
    // The size is checked before anything is written, so there is not even a temporary file and
    // the old file stays valid.
    EXPECT_FALSE(fs::exists(AtomicFile::TempPathFor(Preferences::FilePath())));
}

TEST_F(PreferencesTest, SaveFailsCleanlyWhenTheFolderIsGone) {
    Paths::SetPersistentDataPath(folder_.Path() / "missing" / "deeper");
    // Resets after the change of path, so the store starts again with the new folder.
    Preferences::ResetStatics();
    Preferences::SetInt("x", 1);
    // The data folder is created on first use, so the save goes through.
    EXPECT_TRUE(Preferences::Save());

    // The folder is not created a second time, so the next write has nowhere to go. Save reports
    // this with false and a logged error.
    fs::remove_all(folder_.Path() / "missing");
    Preferences::SetInt("x", 2);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "[Preferences] save failed"));
}

}  // namespace
}  // namespace engine
