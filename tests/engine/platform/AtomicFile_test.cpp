/*
 * Exercises atomic file writing on real files in a temporary folder: the new contents go to a
 * temporary file beside the target, which then takes the target's place. Switches in AtomicFile
 * stop a write before that step or after a number of writes, so the tests can check what a killed
 * process leaves on disk. The written hook and the clean-up of leftovers are checked the same way.
 * These switches and the hook are static state, so the fixture resets them after each test.
 */
#include "engine/platform/AtomicFile.h"

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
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

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetSink(log_); }
    void TearDown() override {
        AtomicFile::ResetStatics();
        Log::ResetStatics();
    }
    testing::TempFolder folder_;
    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();
};

TEST_F(AtomicFileTest, ASimulatedKillLetsTheGivenWritesThroughThenWritesNothing) {
    const fs::path a = folder_.Path() / "a.json";
    const fs::path b = folder_.Path() / "b.json";
    // With a budget of 1, the first write completes, the second stops after filling its temporary
    // file, and the third does not even create one.
    AtomicFile::SetSimulateCrashAfterWrites(1);
    EXPECT_TRUE(AtomicFile::Write(a, "1"));
    EXPECT_FALSE(AtomicFile::Write(a, "2"));
    EXPECT_FALSE(AtomicFile::Write(b, "3"));
    EXPECT_EQ(ReadAll(a), "1");
    // The write the kill cut short left its temporary file, as a real kill there would.
    EXPECT_EQ(ReadAll(AtomicFile::TempPathFor(a)), "2");
    EXPECT_FALSE(fs::exists(b));
    EXPECT_FALSE(fs::exists(AtomicFile::TempPathFor(b)));
    // A count of -1 ends the simulation, so writes go through again.
    AtomicFile::SetSimulateCrashAfterWrites(-1);
    EXPECT_TRUE(AtomicFile::Write(b, "4"));
}

// A host that copies the data folder out after each save (the browser's) hears of every file
// that was replaced, once, after it is in place, and of no write that failed.
TEST_F(AtomicFileTest, TheWrittenHookHearsOfEveryReplacedFileAndNoFailedWrite) {
    std::vector<std::pair<fs::path, std::string>> heard;
    // The hook reads the file while it is being called, so the recorded text proves that the new
    // contents were already in place.
    AtomicFile::SetOnWritten(
        [&](const fs::path& file) { heard.emplace_back(file, ReadAll(file)); });
    const fs::path a = folder_.Path() / "a.json";
    ASSERT_TRUE(AtomicFile::Write(a, "one"));
    ASSERT_TRUE(AtomicFile::Write(a, "two"));
    AtomicFile::SetSimulateCrashBeforeRename(true);
    EXPECT_FALSE(AtomicFile::Write(a, "three"));
    AtomicFile::SetSimulateCrashBeforeRename(false);
    EXPECT_FALSE(AtomicFile::Write(folder_.Path() / "missing" / "b.json", "x"));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (std::pair<fs::path, std::string>{a, "one"}));
    EXPECT_EQ(heard[1], (std::pair<fs::path, std::string>{a, "two"}));
    // The reset also drops the hook, so the fourth write succeeds and the count stays at 2.
    AtomicFile::ResetStatics();
    ASSERT_TRUE(AtomicFile::Write(a, "four"));
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AtomicFileTest, LeftoversOfInterruptedWritesAreRemovedAndNothingElse) {
    const fs::path dir = folder_.Path();
    std::ofstream(dir / "save.dat.tmp") << "{\"Pla";
    std::ofstream(dir / "prefs.json.tmp") << "";
    std::ofstream(dir / "save.dat") << "{}";
    // Opening a pipe that has no other end can block, so the clean-up has to manage without
    // reading what it removes.
    ASSERT_EQ(::mkfifo((dir / "journey.dat.tmp").c_str(), 0644), 0);
    fs::create_symlink(dir / "save.dat", dir / "link.tmp");
    fs::create_directory(dir / "folder.tmp");
    // The four are two plain files, the pipe and the link. The folder stays although its name ends
    // in .tmp, and so does the link's target.
    EXPECT_EQ(AtomicFile::RemoveLeftovers(dir), 4);
    EXPECT_FALSE(fs::exists(dir / "save.dat.tmp"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    // symlink_status looks at the entry itself, so even a link whose target is gone would be
    // noticed here.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "journey.dat.tmp")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "link.tmp")));
    EXPECT_TRUE(fs::exists(dir / "save.dat"));
    EXPECT_TRUE(fs::exists(dir / "folder.tmp"));
    EXPECT_EQ(log_->Count("left by an interrupted write"), 4u);
    EXPECT_EQ(AtomicFile::RemoveLeftovers(dir / "missing"), 0);
}

}  // namespace
}  // namespace engine
