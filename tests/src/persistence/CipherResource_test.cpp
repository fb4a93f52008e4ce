/*
 * Checks that enciphered JSON resources load into a record, and that a bad one gives an empty
 * record and an error instead of an exception. Write puts a text file under assets/Journey, and
 * Load takes its path relative to the assets folder without the extension, deciphers it and fills
 * Group through from_json. Decode does the same for text already in hand.
 */
#include "src/persistence/CipherResource.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "src/persistence/SimpleEncrypt.h"
#include "tests/src/persistence/support/TempDataDir.h"

using namespace FrameWork;
namespace fs = std::filesystem;

namespace {

struct Group {
    std::string Name;
    std::vector<int> Levels;
};
// at() throws on an absent key and get_to() on a wrong type. The typed.txt case relies on this to
// fail after its JSON has parsed.
void from_json(const nlohmann::json& j, Group& v) {
    j.at("Name").get_to(v.Name);
    j.at("Levels").get_to(v.Levels);
}

class CipherResourceTest : public TempDataDirTest {
protected:
    void SetUp() override {
        TempDataDirTest::SetUp();
        fs::create_directories(dir_ / "assets" / "Journey");
        engine::Paths::SetAssetsPath(dir_ / "assets");
        // The cache outlives a test, so a resource loaded earlier could otherwise hide the files
        // written for this one.
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        TempDataDirTest::TearDown();
    }
    void Write(const char* name, const std::string& text) {
        std::ofstream(dir_ / "assets" / "Journey" / name) << text;
    }
};

TEST_F(CipherResourceTest, ReadsAnEncipheredRecord) {
    // The added newline shows that blanks around the cipher text do no harm.
    Write("g1.txt", SimpleEncrypt::EncryptStr(R"({"Name":"g1","Levels":[1,2]})") + "\n");
    auto group = CipherResource::Load<Group>("Journey/g1");
    EXPECT_EQ(group.Name, "g1");
    EXPECT_EQ(group.Levels.size(), 2u);
    EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "[CipherResource]"));
}

TEST_F(CipherResourceTest, EveryBrokenResourceGivesOneErrorAndAnEmptyRecord) {
    // Each file fails at a different stage: plain is not Base64, garbled deciphers to JSON that is
    // cut off, typed parses but has wrong field types, and array is valid JSON but no object. The
    // name "missing" in the loop has no file at all.
    Write("plain.txt", R"({"Name":"plain","Levels":[]})");
    Write("garbled.txt", SimpleEncrypt::EncryptStr("{\"Name\": \"cut"));
    Write("typed.txt", SimpleEncrypt::EncryptStr(R"({"Name":5,"Levels":"x"})"));
    Write("array.txt", SimpleEncrypt::EncryptStr("[1,2]"));
    for (const char* name : {"Journey/missing", "Journey/plain", "Journey/garbled", "Journey/typed",
                             "Journey/array"}) {
        // Clearing here makes the count below apply to this name alone.
        log_->Clear();
        auto group = CipherResource::Load<Group>(name);
        EXPECT_TRUE(group.Name.empty()) << name;
        EXPECT_TRUE(group.Levels.empty()) << name;
        EXPECT_EQ(log_->Count("[CipherResource] Cannot load \"" + std::string(name) + "\""), 1u)
            << name;
    }
}

TEST_F(CipherResourceTest, DecodeNamesItsSource) {
    // '%' is outside the Base64 alphabet, so decoding stops before any JSON is parsed. The second
    // argument is the name that the error quotes.
    auto group = CipherResource::Decode<Group>("%%%", "inline text");
    EXPECT_TRUE(group.Name.empty());
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "\"inline text\": cannot decipher"));
}

}  // namespace
