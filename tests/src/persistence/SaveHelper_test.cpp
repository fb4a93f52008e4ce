/*
 * Saves a sample record through SaveHelper into a fresh data folder, then checks the bytes on disk
 * and what Load gives back, in plain and enciphered form. The JSON conversions carry the record
 * through nlohmann::json, and equality by value decides whether a round trip kept it. Damaged
 * files are written raw to see that Load answers false, empties its result and moves them aside.
 * The failure tests break off or hinder the temporary-file step of Save and check that the old
 * save survives or the new one gets through.
 */
#include "src/persistence/SaveHelper.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/AtomicFile.h"
#include "src/persistence/SimpleEncrypt.h"
#include "tests/src/persistence/support/TempDataDir.h"

using namespace FrameWork;
namespace fs = std::filesystem;

namespace {

// A record shaped like the game's saves: nested records, a list, a dictionary, a board grid.
struct Inner {
    std::string name;
    std::vector<int> ids;
    bool operator==(const Inner&) const = default;
};
struct Outer {
    int score = 0;
    std::string note;
    Inner inner;
    std::map<std::string, int> counts;
    std::vector<std::vector<uint8_t>> grid;
    bool operator==(const Outer&) const = default;
};
void to_json(nlohmann::json& j, const Inner& v) {
    j = {{"name", v.name}, {"ids", v.ids}};
}
// at() throws when a key is absent and get_to() throws when a value has the wrong type, so an
// incomplete record ends in an exception and not in a half-filled result that looks valid.
void from_json(const nlohmann::json& j, Inner& v) {
    j.at("name").get_to(v.name);
    j.at("ids").get_to(v.ids);
}
void to_json(nlohmann::json& j, const Outer& v) {
    j = {{"score", v.score},
         {"note", v.note},
         {"inner", v.inner},
         {"counts", v.counts},
         {"grid", v.grid}};
}
void from_json(const nlohmann::json& j, Outer& v) {
    j.at("score").get_to(v.score);
    j.at("note").get_to(v.note);
    j.at("inner").get_to(v.inner);
    j.at("counts").get_to(v.counts);
    j.at("grid").get_to(v.grid);
}

Outer Sample() {
    Outer o;
    o.score = 1234;
    o.note = "Spielstand für Zoë";
    o.inner = {"journey", {3, 1, 4}};
    o.counts = {{"101", 3}, {"102", 2}};
    o.grid = std::vector<std::vector<uint8_t>>(8, std::vector<uint8_t>(8, 0));
    // The two marked cells are not mirror images: swapping row and column would put the 5 at
    // [7][2], so a transposed grid compares unequal.
    o.grid[2][7] = 5;
    o.grid[7][0] = 101;
    return o;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class SaveHelperTest : public TempDataDirTest {
protected:
    fs::path File(const char* name) const { return dir_ / name; }
    void WriteRaw(const char* name, const std::string& bytes) {
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
};

TEST_F(SaveHelperTest, SavePathIsTheDataFolderWithASlash) {
    EXPECT_EQ(SaveHelper::SavePath(), dir_.string() + "/");
}

TEST_F(SaveHelperTest, PlainSaveIsIndentedUtf8WithoutBomAndRoundTrips) {
    ASSERT_TRUE(SaveHelper::Save(Sample(), "save.dat", false));
    const std::string bytes = ReadFile(File("save.dat"));
    EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF"));
    EXPECT_NE(bytes.find("\n  \"counts\""), std::string::npos);
    EXPECT_NE(bytes.find("für Zoë"), std::string::npos);
    // Save writes a temporary and renames it over the target, so after a success nothing may be
    // left at the temporary's path.
    EXPECT_FALSE(fs::exists(engine::AtomicFile::TempPathFor(File("save.dat"))));

    std::optional<Outer> loaded;
    ASSERT_TRUE(SaveHelper::Load("save.dat", loaded, false));
    EXPECT_EQ(*loaded, Sample());
}

TEST_F(SaveHelperTest, EncryptedSaveIsOneLineOfCipherTextAndRoundTrips) {
    ASSERT_TRUE(SaveHelper::Save(Sample(), "secret.dat", true));
    const std::string bytes = ReadFile(File("secret.dat"));
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    // Compared as parsed JSON, not as text, so this holds whatever spacing the enciphered text was
    // written with.
    EXPECT_EQ(nlohmann::json::parse(SimpleEncrypt::DecryptStr(bytes)), nlohmann::json(Sample()));
    std::optional<Outer> loaded;
    ASSERT_TRUE(SaveHelper::Load("secret.dat", loaded, true));
    EXPECT_EQ(*loaded, Sample());
}

TEST_F(SaveHelperTest, AnEncryptedSaveWithALineBreakAddedByAnEditorStillLoads) {
    ASSERT_TRUE(SaveHelper::Save(Sample(), "secret.dat", true));
    const std::string bytes = ReadFile(File("secret.dat"));
    WriteRaw("secret.dat", bytes.substr(0, 8) + "\r\n" + bytes.substr(8) + "\n");
    std::optional<Outer> loaded;
    ASSERT_TRUE(SaveHelper::Load("secret.dat", loaded, true));
    EXPECT_EQ(*loaded, Sample());
}

// Files written by other tools may start with a byte-order mark: plain and enciphered saves
// load through it, silently.
TEST_F(SaveHelperTest, AByteOrderMarkBeforeASaveIsSkipped) {
    for (const bool encrypt : {false, true}) {
        SCOPED_TRACE(encrypt ? "enciphered" : "plain");
        ASSERT_TRUE(SaveHelper::Save(Sample(), "save.dat", encrypt));
        // ReadFile finishes before WriteRaw is entered, so the file is read whole before it is
        // truncated and rewritten with the three mark bytes in front.
        WriteRaw("save.dat", "\xEF\xBB\xBF" + ReadFile(File("save.dat")));
        log_->Clear();
        std::optional<Outer> loaded;
        ASSERT_TRUE(SaveHelper::Load("save.dat", loaded, encrypt));
        EXPECT_EQ(*loaded, Sample());
        EXPECT_TRUE(log_->Lines().empty());
    }
}

TEST_F(SaveHelperTest, MissingFileAnswersFalseSilently) {
    // Starts out filled, so the later check shows that a failed Load empties the result and does
    // not leave the old record in it.
    std::optional<Outer> loaded = Sample();
    EXPECT_FALSE(SaveHelper::Load("save.dat", loaded, false));
    EXPECT_FALSE(loaded.has_value());
    EXPECT_TRUE(log_->Lines().empty());
}

// Unreadable files used to be overwritten at the next save with nothing kept; arrays, texts,
// numbers and true were taken as an empty record without a word.
TEST_F(SaveHelperTest, BadFilesAreKeptAsideWithOneLineAndAnswerFalse) {
    ASSERT_TRUE(SaveHelper::Save(Sample(), "good.dat", false));
    const std::string good = ReadFile(File("good.dat"));
    // The early entries are not valid JSON; in the UTF-8 one, 0xC3 opens a two-byte character but
    // 0x28 cannot continue it. The later ones are well-formed and fail as a record instead: a
    // wrong type, an absent key, or a top-level value that is no object. The last is 5000 arrays
    // inside each other.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"trailing garbage", good + "x"},
        {"a second record after the first", good + "{}"},
        {"empty", ""},
        {"not json", "hello world"},
        {"not utf-8", "{\"note\": \"\xC3\x28\"}"},
        {"wrong types", R"({"score":"many","note":1,"inner":{},"counts":[],"grid":0})"},
        {"missing fields", R"({"score":5})"},
        {"array", "[]"},
        {"text", "\"x\""},
        {"number", "5"},
        {"true", "true"},
        {"deep nesting", std::string(5000, '[') + std::string(5000, ']')},
    };
    for (const auto& [label, bytes] : cases) {
        WriteRaw("save.dat", bytes);
        log_->Clear();
        std::optional<Outer> loaded = Sample();
        EXPECT_FALSE(SaveHelper::Load("save.dat", loaded, false)) << label;
        EXPECT_FALSE(loaded.has_value()) << label;
        EXPECT_EQ(log_->Lines().size(), 1u) << label;
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "[SaveHelper] save.dat")) << label;
        EXPECT_TRUE(log_->Contains("kept as save.dat.corrupt")) << label;
        EXPECT_FALSE(fs::exists(File("save.dat"))) << label;
        // One copy per file, the newest.
        EXPECT_EQ(ReadFile(File("save.dat.corrupt")), bytes) << label;
    }
    // A bare null is the exception: Load still answers false, but the file stays where it is and
    // is not moved aside.
    WriteRaw("save.dat", "null");
    std::optional<Outer> loaded;
    EXPECT_FALSE(SaveHelper::Load("save.dat", loaded, false));
    EXPECT_TRUE(fs::exists(File("save.dat")));
}

TEST_F(SaveHelperTest, AFolderInTheFilesPlaceIsNamedAsOneAndMovedAside) {
    fs::create_directory(File("save.dat"));
    std::optional<Outer> loaded;
    EXPECT_FALSE(SaveHelper::Load("save.dat", loaded, false));
    EXPECT_TRUE(log_->Contains("is a directory"));
    EXPECT_TRUE(fs::is_directory(File("save.dat.corrupt")));
    // The next save has the place to itself.
    EXPECT_TRUE(SaveHelper::Save(Sample(), "save.dat", false));
    EXPECT_TRUE(SaveHelper::Load("save.dat", loaded, false));
}

TEST_F(SaveHelperTest, EncryptedLoadOfTextThatIsNotBase64Fails) {
    // Braces, quotes and the colon are outside the Base64 alphabet, so the load already fails at
    // decoding.
    WriteRaw("secret.dat", "{\"score\": 1}");
    std::optional<Outer> loaded;
    EXPECT_FALSE(SaveHelper::Load("secret.dat", loaded, true));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Base-64"));
}

TEST_F(SaveHelperTest, CrashBetweenWriteAndRenameLeavesTheOldSave) {
    ASSERT_TRUE(SaveHelper::Save(Sample(), "save.dat", false));
    const std::string before = ReadFile(File("save.dat"));

    Outer changed = Sample();
    changed.score = 99999;
    // The switch is static and outlives this Save. The next check is an EXPECT, which does not
    // leave the test on failure, so the switch is turned off again either way.
    engine::AtomicFile::SetSimulateCrashBeforeRename(true);
    EXPECT_FALSE(SaveHelper::Save(changed, "save.dat", false));
    engine::AtomicFile::SetSimulateCrashBeforeRename(false);

    EXPECT_EQ(ReadFile(File("save.dat")), before);
    std::optional<Outer> loaded;
    ASSERT_TRUE(SaveHelper::Load("save.dat", loaded, false));
    EXPECT_EQ(loaded->score, 1234);

    // The next save goes through despite the leftover temporary file.
    ASSERT_TRUE(SaveHelper::Save(changed, "save.dat", false));
    ASSERT_TRUE(SaveHelper::Load("save.dat", loaded, false));
    EXPECT_EQ(loaded->score, 99999);
}

TEST_F(SaveHelperTest, FailedSaveLogsAndKeepsTheOldFile) {
    ASSERT_TRUE(SaveHelper::Save(Sample(), "save.dat", false));
    const std::string before = ReadFile(File("save.dat"));
    // A disk that takes no more than 16 bytes per file: the write of the temporary file fails,
    // for root too.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, whose default action ends the process. With the signal
    // ignored, the write returns an error that Save can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Just the soft limit goes down. The hard limit keeps its value, so the process may raise the
    // soft one back afterwards without privileges.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    Outer changed = Sample();
    changed.score = 1;
    // The result is held until the limit and the signal handler are restored, so a failed check on
    // it is not reported while files are capped at 16 bytes.
    const bool saved = SaveHelper::Save(changed, "save.dat", false);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "[SaveHelper] save.dat"));
    EXPECT_EQ(ReadFile(File("save.dat")), before);
    EXPECT_FALSE(fs::exists(engine::AtomicFile::TempPathFor(File("save.dat"))));
}

TEST_F(SaveHelperTest, ALeftoverTemporaryOfAnyKindMakesWayForTheSave) {
    const fs::path temp = engine::AtomicFile::TempPathFor(File("save.dat"));
    const auto pipe = [&] { ASSERT_EQ(::mkfifo(temp.c_str(), 0644), 0); };
    const auto folder = [&] {
        // With a file two levels down the folder is not empty, so a plain remove of the temporary
        // path would fail; its contents have to go too.
        fs::create_directories(temp / "inner");
        std::ofstream(temp / "inner" / "x") << "x";
    };
    const fs::path elsewhere = dir_ / "elsewhere";
    // The link's target does not exist. Writing through the link would create it, which the last
    // check in the loop looks for.
    const auto link = [&] { fs::create_symlink(elsewhere, temp); };
    for (const auto& leave : {std::function<void()>(pipe), std::function<void()>(folder),
                              std::function<void()>(link)}) {
        // Each kind needs the path free, so a pass also depends on the Save before it having
        // removed what was left there: create_symlink, for one, throws if the folder still exists.
        leave();
        Outer changed = Sample();
        changed.score = 7;
        // A pipe blocked the open of the temporary file; a folder or a link failed or misled it.
        ASSERT_TRUE(SaveHelper::Save(changed, "save.dat", false));
        std::optional<Outer> loaded;
        ASSERT_TRUE(SaveHelper::Load("save.dat", loaded, false));
        EXPECT_EQ(loaded->score, 7);
        // symlink_status looks at the link itself; plain exists(temp) follows it and would answer
        // false for a dangling link that is still there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
        EXPECT_FALSE(fs::exists(elsewhere));
    }
}

TEST_F(SaveHelperTest, ExplicitFolderForm) {
    fs::create_directories(dir_ / "sub");
    const std::string folder = (dir_ / "sub").string() + "/";
    ASSERT_TRUE(SaveHelper::Save(Sample(), "x.dat", folder, false));
    EXPECT_TRUE(fs::exists(dir_ / "sub" / "x.dat"));
    std::optional<Outer> loaded;
    EXPECT_TRUE(SaveHelper::Load("x.dat", folder, loaded, false));
}

}  // namespace
