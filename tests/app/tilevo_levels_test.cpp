/*
 * Checks the level tool against the real content folder and against small hand-made levels.
 * Content JSON is validated, compiled and enciphered into resource text, then deciphered and
 * compared with the compiled form. A second decoder written here repeats the deciphering without
 * the tool's code, so a matching mistake in both of the tool's directions would still show.
 * Content paths are relative, so the tests must run from the directory that holds the content
 * folder.
 */
#include "app/tilevo-levels/LevelTool.h"

#include "app/tilevo-levels/ContentFormat.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "src/persistence/Base64.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The rule alone: Base64, then XOR with the repeating key word "qerbix472".
std::string DecipherByHand(const std::string& resource) {
    // A character's position in this string is its 6-bit value, so the order must not change.
    // Input is expected to hold only these characters and trailing padding.
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : resource) {
        if (c == '=') break;
        buffer = (buffer << 6) | static_cast<unsigned>(alphabet.find(c));
        bits += 6;
        // Each character adds 6 bits, and a byte is taken from the top once 8 are waiting. For
        // "QU" the values 16 and 20 make 16 * 64 + 20 = 1044 with 12 bits held; 1044 >> 4 is 65,
        // and 4 bits stay for the next byte. Older bits left in the buffer are removed by the
        // mask.
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    const std::string key = "qerbix472";
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
    return bytes;
}

std::vector<fs::path> ContentFiles() {
    std::vector<fs::path> files;
    for (const char* folder : {"content/Journey", "content/Puzzle"}) {
        // directory_iterator throws on a missing folder, so an absent one is skipped; callers that
        // need files must check for an empty result.
        if (!fs::is_directory(folder)) continue;
        for (const auto& e : fs::directory_iterator(folder)) {
            if (e.path().extension() == ".json") files.push_back(e.path());
        }
    }
    return files;
}

// The authoring form compiles to the resource form, which the cipher carries unchanged.
TEST(TilevoLevelsTest, EveryContentFileRoundTrips) {
    auto files = ContentFiles();
    // Without this, an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        std::vector<std::string> problems;
        const json compiled = LevelTool::Compile(json::parse(ReadFile(file)), problems);
        ASSERT_TRUE(problems.empty()) << file;
        const std::string resource = LevelTool::Encipher(ReadFile(file));
        // Both sides are compared as parsed JSON, so whitespace and key order do not count.
        EXPECT_EQ(json::parse(LevelTool::Decipher(resource)), compiled) << file;
        EXPECT_EQ(json::parse(DecipherByHand(resource)), compiled) << file;
    }
}

TEST(TilevoLevelsTest, DefaultGroupHoldsPlayableBoards) {
    auto group = json::parse(ReadFile("content/Journey/default.json"));
    EXPECT_EQ(group["Name"], "default");
    ASSERT_GE(group["Levels"].size(), 8u);
    for (const auto& level : group["Levels"]) {
        const auto& map = level["Map"];
        int filled = 0;
        for (int v : map) filled += v != 0;
        EXPECT_GT(filled, 0);
        EXPECT_LE(filled, 24) << level["Id"];
        for (int y = 0; y < 8; ++y) {
            bool open = false;
            // Cells are stored row by row, eight to a row: column 3 of row 2 is index 2 * 8 + 3 =
            // 19. One zero cell is enough to make the row open.
            for (int x = 0; x < 8; ++x) open |= map[y * 8 + x] == 0;
            EXPECT_TRUE(open) << "full row " << y << " in level " << level["Id"];
        }
    }
}

TEST(TilevoLevelsTest, ValidationCatchesBrokenContent) {
    const std::string map63 = "[" + std::string(62 * 2, ' ') + "]";
    json level = {{"Id", 1},
                  {"Type", 1},
                  {"Map", std::vector<int>(64, 0)},
                  {"Target", {{"Score", 0}, {"Collects", {{{"Id", 101}, {"Count", 2}}}}}}};
    auto group = [&](json l) { return json{{"Name", "g"}, {"Levels", {l}}}; };
    // Validate returns the problems found, empty when the content is accepted, and reports through
    // this argument which kind of content it recognised.
    LevelTool::Kind kind{};
    EXPECT_TRUE(LevelTool::Validate(group(level), kind).empty());
    EXPECT_EQ(kind, LevelTool::Kind::Group);

    // Each variant copies the valid level and breaks one thing, so a refusal can be traced to that
    // change: 63 cells instead of 64, a cell value of 100, or a collect Id of 99 where 101 passes.
    json shortMap = level;
    shortMap["Map"] = std::vector<int>(63, 0);
    json badCell = level;
    badCell["Map"][5] = 100;
    json lowItem = level;
    lowItem["Target"]["Collects"][0]["Id"] = 99;
    json noName = group(level);
    noName.erase("Name");
    for (const json& bad :
         {group(shortMap), group(badCell), group(lowItem), noName, json::array(), json{{"x", 1}}}) {
        EXPECT_FALSE(LevelTool::Validate(bad, kind).empty()) << bad.dump();
        // Encipher must refuse the same content by throwing, so a broken level cannot become a
        // resource.
        EXPECT_THROW(LevelTool::Encipher(bad.dump()), std::runtime_error);
    }

    // The explicit length is needed because the literal contains a zero byte, where a plain
    // conversion would stop. Six bytes fit 3 x 2 below; a 4 x 2 puzzle needs eight and is refused.
    const std::string six = FrameWork::Base64::Encode(std::string("\x01\x01\x00\x01\x01\x01", 6));
    EXPECT_TRUE(LevelTool::Validate({{"sizeX", 3}, {"sizeY", 2}, {"data", six}}, kind).empty());
    EXPECT_EQ(kind, LevelTool::Kind::Puzzle);
    EXPECT_FALSE(LevelTool::Validate({{"sizeX", 4}, {"sizeY", 2}, {"data", six}}, kind).empty());
    EXPECT_FALSE(LevelTool::Validate({{"sizeX", 3}, {"sizeY", 2}, {"data", "**"}}, kind).empty());
}

TEST(TilevoLevelsTest, BuildWritesOneResourcePerContentFile) {
    const fs::path out = fs::temp_directory_path() / ("tilevo_levels_" + std::to_string(getpid()));
    fs::remove_all(out);
    EXPECT_EQ(LevelTool::BuildAll("content", out), static_cast<int>(ContentFiles().size()));
    const std::string resource = ReadFile(out / "Journey" / "default.txt");
    EXPECT_EQ(json::parse(DecipherByHand(resource))["Name"], "default");
    std::vector<std::string> problems;
    // ParseEither is given enciphered text on one side and authoring JSON on the other; the latter
    // still has to be compiled before the two can match.
    EXPECT_EQ(LevelTool::ParseEither(resource),
              LevelTool::Compile(LevelTool::ParseEither(ReadFile("content/Journey/default.json")),
                                 problems));
    fs::remove_all(out);
}

}  // namespace
