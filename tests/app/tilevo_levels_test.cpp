#include "app/tilevo-levels/LevelTool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : resource) {
        if (c == '=') break;
        buffer = (buffer << 6) | static_cast<unsigned>(alphabet.find(c));
        bits += 6;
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
        if (!fs::is_directory(folder)) continue;
        for (const auto& e : fs::directory_iterator(folder)) {
            if (e.path().extension() == ".json") files.push_back(e.path());
        }
    }
    return files;
}

TEST(TilevoLevelsTest, EveryContentFileRoundTrips) {
    auto files = ContentFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const std::string plain = ReadFile(file);
        const std::string resource = LevelTool::Encipher(plain);
        EXPECT_EQ(json::parse(LevelTool::Decipher(resource)), json::parse(plain)) << file;
        EXPECT_EQ(json::parse(DecipherByHand(resource)), json::parse(plain)) << file;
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
    LevelTool::Kind kind{};
    EXPECT_TRUE(LevelTool::Validate(group(level), kind).empty());
    EXPECT_EQ(kind, LevelTool::Kind::Group);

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
        EXPECT_THROW(LevelTool::Encipher(bad.dump()), std::runtime_error);
    }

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
    EXPECT_EQ(LevelTool::ParseEither(resource),
              LevelTool::ParseEither(ReadFile("content/Journey/default.json")));
    fs::remove_all(out);
}

}  // namespace

// A puzzle without its size used to read a missing key and overflow sizeX * sizeY.
TEST(TilevoLevelsTest, APuzzleWithoutAReadableSizeNamesTheFieldAndExitsTwo) {
    const std::string data = FrameWork::Base64::Encode("\x01\x01");
    LevelTool::Kind kind{};
    const std::pair<json, std::string> cases[] = {
        {{{"data", data}}, "puzzle has no \"sizeX\""},
        {{{"sizeX", 2}, {"data", data}}, "puzzle has no \"sizeY\""},
        {{{"sizeX", 4294967296}, {"sizeY", 4294967296}, {"data", data}}, "\"sizeX\" = 4294967296"},
        {{{"sizeX", 2}, {"sizeY", -1}, {"data", data}}, "\"sizeY\" = -1"},
        {{{"sizeX", "2"}, {"sizeY", 1}, {"data", data}}, "\"sizeX\" = \"2\""},
    };
    for (const auto& [puzzle, message] : cases) {
        try {
            (void)LevelTool::Validate(puzzle, kind);
            ADD_FAILURE() << "accepted " << puzzle.dump();
        } catch (const LevelTool::FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }

    const fs::path dir =
        fs::temp_directory_path() / ("tilevo-levels-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "puzzle.json") << R"({"data": "AQE="})";
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path().parent_path() /
                             "app" / "tilevo-levels" / "tilevo-levels";
    const std::string command = "'" + program.string() + "' validate '" +
                                (dir / "puzzle.json").string() + "' 2> '" + (dir / "err").string() +
                                "'";
    const int raw = std::system(command.c_str());
    std::ifstream errFile(dir / "err");
    const std::string err{std::istreambuf_iterator<char>(errFile), {}};
    fs::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_NE(err.find("puzzle.json: puzzle has no \"sizeX\""), std::string::npos) << err;
}
