/*
 * Tests the level content tool from its library functions up to the built program. Content files
 * are compiled, enciphered and read back, first by the tool and then by a decoder written out
 * here. The rule checks run on the shipped content and on temporary folders in which one thing at
 * a time is broken, and each break must be named in the messages. The last part starts the program
 * through the shell and checks its exit status, its output and what it leaves on disk. Paths such
 * as content and assets are relative, so the tests need the repository's root as working
 * directory.
 */
#include "app/tilevo-levels/LevelTool.h"

#include "app/tilevo-levels/ContentCheck.h"
#include "app/tilevo-levels/ContentFormat.h"
#include "app/tilevo-levels/LevelCurve.h"
#include "app/tilevo-levels/LevelGenerator.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "src/persistence/Base64.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Binary mode keeps the bytes as they are on disk, which the before and after comparisons rely on.
// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The rule alone: Base64, then XOR with the repeating key word "qerbix472".
std::string DecipherByHand(const std::string& resource) {
    // A character's position in this string is its six-bit value. The input must be plain Base64:
    // find gives npos for any other character, a line break included, and that would set all the
    // bits of the buffer.
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : resource) {
        if (c == '=') break;
        // Six bits come in per character and eight go out per byte: after two characters 12 bits
        // are held, one byte leaves and 4 stay. Bits already used are not cleared; they move up
        // and out of the unsigned value, and the mask below keeps them out of the byte.
        buffer = (buffer << 6) | static_cast<unsigned>(alphabet.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    const std::string key = "qerbix472";
    // XOR undoes itself, so the same pass would encipher. The key starts again at its first
    // character after its last.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
    return bytes;
}

// Looks only at the top level of the two folders and skips one that does not exist, so a wrong
// working directory gives an empty list; the round trip test asserts against that first.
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

// The authoring form compiles to the resource form, which the cipher carries unchanged.
TEST(TilevoLevelsTest, EveryContentFileRoundTrips) {
    auto files = ContentFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        std::vector<std::string> problems;
        // Comparing parsed JSON leaves white space and key order out of the test.
        const json compiled = LevelTool::Compile(json::parse(ReadFile(file)), problems);
        ASSERT_TRUE(problems.empty()) << file;
        const std::string resource = LevelTool::Encipher(ReadFile(file));
        EXPECT_EQ(json::parse(LevelTool::Decipher(resource)), compiled) << file;
        // Decoded a second time without the tool's own code: a mistake shared by Encipher and
        // Decipher would cancel out in the check above, but not here.
        EXPECT_EQ(json::parse(DecipherByHand(resource)), compiled) << file;
    }
}

TEST(TilevoLevelsTest, DefaultGroupHoldsPlayableBoards) {
    std::vector<std::string> problems;
    auto group =
        LevelTool::Compile(json::parse(ReadFile("content/Journey/default.json")), problems);
    ASSERT_TRUE(problems.empty());
    EXPECT_EQ(group["Name"], "default");
    ASSERT_GE(group["Levels"].size(), 8u);
    for (const auto& level : group["Levels"]) {
        const auto& map = level["Map"];
        // Counts the non-zero cells of the 64; at most 24 may be filled at the start.
        int filled = 0;
        for (int v : map) filled += v != 0;
        EXPECT_GT(filled, 0);
        EXPECT_LE(filled, 24) << level["Id"];
        for (int y = 0; y < 8; ++y) {
            bool open = false;
            // Cells are stored row by row, so (x, y) is at y * 8 + x. One empty cell is enough to
            // make the row open.
            for (int x = 0; x < 8; ++x) open |= map[y * 8 + x] == 0;
            EXPECT_TRUE(open) << "full row " << y << " in level " << level["Id"];
        }
    }
}

TEST(TilevoLevelsTest, ValidationCatchesBrokenContent) {
    const std::string map63 = "[" + std::string(62 * 2, ' ') + "]";
    // The valid starting point that the broken copies below each change in one place. Its score of
    // 0 is accepted because the level is of type 1 and has a collect list.
    json level = {{"Id", 1},
                  {"Type", 1},
                  {"Map", std::vector<int>(64, 0)},
                  {"Target", {{"Score", 0}, {"Collects", {{{"Id", 101}, {"Count", 2}}}}}}};
    // Wraps one level in the smallest group that passes: a name and a list of levels.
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
        // The faults that Validate reports must also stop Encipher, so broken content cannot
        // become a resource.
        EXPECT_THROW(LevelTool::Encipher(bad.dump()), std::runtime_error);
    }

    // The length is given because the third byte is zero; without it the string would end after
    // two bytes.
    const std::string six = FrameWork::Base64::Encode(std::string("\x01\x01\x00\x01\x01\x01", 6));
    EXPECT_TRUE(LevelTool::Validate({{"sizeX", 3}, {"sizeY", 2}, {"data", six}}, kind).empty());
    EXPECT_EQ(kind, LevelTool::Kind::Puzzle);
    // The byte count has to equal sizeX * sizeY: the six bytes fit 3 x 2, but 4 x 2 needs eight.
    EXPECT_FALSE(LevelTool::Validate({{"sizeX", 4}, {"sizeY", 2}, {"data", six}}, kind).empty());
    EXPECT_FALSE(LevelTool::Validate({{"sizeX", 3}, {"sizeY", 2}, {"data", "**"}}, kind).empty());
}

TEST(TilevoLevelsTest, BuildWritesOneResourcePerContentFile) {
    // The process id keeps test processes that run at the same time out of each other's folder,
    // and the removal clears what an earlier run with the same id may have left.
    const fs::path out = fs::temp_directory_path() / ("tilevo_levels_" + std::to_string(getpid()));
    fs::remove_all(out);
    EXPECT_EQ(LevelTool::BuildAll("content", out), static_cast<int>(ContentFiles().size()));
    const std::string resource = ReadFile(out / "Journey" / "default.txt");
    EXPECT_EQ(json::parse(DecipherByHand(resource))["Name"], "default");
    std::vector<std::string> problems;
    // ParseEither takes the enciphered resource as well as the authoring text, and both lead to
    // the same compiled group.
    EXPECT_EQ(LevelTool::ParseEither(resource),
              LevelTool::Compile(LevelTool::ParseEither(ReadFile("content/Journey/default.json")),
                                 problems));
    fs::remove_all(out);
}

}  // namespace

namespace content_check {

TEST(ContentCheckTest, ShippedContentIsValid) {
    const auto problems = LevelTool::CheckContent("content", LevelTool::LoadRules("assets"));
    // Each problem becomes a failure of its own, so one run lists them all.
    for (const auto& p : problems) ADD_FAILURE() << p;
}

// The shipped journeys as the game's screens need them: six or more, pictures 11 wide and at
// most 14 tall with 30 to 100 pieces, and both kinds of level in every journey.
TEST(ContentCheckTest, ShippedJourneysHaveThePicturesAndLevelsTheScreensNeed) {
    const auto rules = LevelTool::LoadRules("assets");
    ASSERT_GE(rules.journeys.size(), 6u);
    for (const auto& row : rules.journeys) {
        SCOPED_TRACE(row.LevelCfg);
        std::vector<std::string> problems;
        const json group = LevelTool::Compile(
            json::parse(ReadFile("content/Journey/" + row.LevelCfg + ".json")), problems);
        ASSERT_TRUE(problems.empty());
        const size_t count = group["Levels"].size();
        EXPECT_GE(count, 30u);
        EXPECT_LE(count, 100u);
        int collect = 0;
        std::set<std::string> maps;
        for (const json& level : group["Levels"]) {
            // Adds 1 for each collect level, since the comparison gives true or false.
            collect += level["Type"] == 1;
            maps.insert(level["Map"].dump());
            // A lookup on a const json needs the key to exist, so this relies on the compiled form
            // having a Collects list on score levels too, empty where there is nothing to collect.
            for (const json& c : level["Target"]["Collects"]) {
                EXPECT_GE(c["Count"], 1);
                EXPECT_LE(c["Count"], LevelTool::kMaxItemCount);
            }
            EXPECT_LE(level["Target"]["Collects"].size(), 3u);
        }
        // Strictly between a quarter and three quarters, in whole numbers: of 40 levels, 11 to 29
        // may be collect levels.
        EXPECT_GT(collect, static_cast<int>(count) / 4);
        EXPECT_LT(collect, static_cast<int>(count) * 3 / 4);
        // Designed maps, not one map again and again.
        EXPECT_GT(maps.size(), count * 9 / 10);
    }
}

// A small valid content folder; each case breaks one thing and names where.
class BrokenContentTest : public ::testing::Test {
public:
    // Builds three valid journeys in memory; Check writes them out. It can be called again within
    // a test, since it empties the folder and assigns the rules, groups and pictures anew. The
    // members are public because the case functions reach them through a BrokenContentTest
    // reference, which a derived test could not do with protected ones.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tilevo_content_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Journey");
        fs::create_directories(dir_ / "Puzzle");
        rules_.colourIds = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        rules_.itemIds = {101, 102, 103, 104, 105, 106};
        for (int i = 1; i <= 16; ++i) rules_.colourBoxIds.insert(i);
        rules_.journeys = {{1, "j1", "p1"}, {2, "j2", "p2"}, {3, "j3", "p3"}};
        for (int i = 1; i <= 3; ++i) {
            group_[i] = {{"Name", "j"},
                         {"Levels",
                          {Level(1, 0,
                                 {"........", "........", "........", "........", "...33...",
                                  "...33...", "..1..1..", "11....11"}),
                           Level(2, 1,
                                 {"........", "........", "........", "........", "........",
                                  "........", "A......A", "22....22"})}}};
            // Eleven characters wide with two pieces, one for each of the group's two levels.
            picture_[i] = {{"Name", "p"}, {"Colours", {{"R", 1}}}, {"Rows", {"R.........R"}}};
            // Each journey's maps of its own: the first level's block moves along row 4.
            std::string row(8, '.');
            // Journeys 1, 2 and 3 get the block at x = 1, 2 and 3. Without this their maps would
            // fill the same cells, which the content check reports as a fault.
            row[static_cast<size_t>(i)] = '3';
            group_[i]["Levels"][0]["Map"][3] = row;
            group_[i]["Levels"][1]["Map"][2] = row;
        }
    }
    void TearDown() override { fs::remove_all(dir_); }
    static json Level(int id, int type, std::vector<std::string> map) {
        json target =
            type == 1 ? json{{"Collects", {{{"Id", 101}, {"Count", 4}}}}} : json{{"Score", 300}};
        return {{"Id", id}, {"Type", type}, {"Curve", 0.9}, {"Map", map}, {"Target", target}};
    }
    // Writes the current state of the fixture to disk and checks it, so a change to group_,
    // picture_ or rules_ takes effect at the next call. Each stream is a temporary that closes at
    // the end of its statement, before the check reads the files.
    std::vector<std::string> Check() {
        if (withDefault_)
            std::ofstream(dir_ / "Journey" / "default.json")
                << json{{"Name", "default"},
                        {"Levels", {{{"Id", 1}, {"Map", std::vector<std::string>(8, "........")}}}}}
                       .dump();
        for (int i = 1; i <= 3; ++i) {
            std::ofstream(dir_ / "Journey" / fmt::format("j{0}.json", i)) << group_[i].dump(2);
            std::ofstream(dir_ / "Puzzle" / fmt::format("p{0}.json", i)) << picture_[i].dump(2);
        }
        return LevelTool::CheckContent(dir_, rules_);
    }
    fs::path dir_;
    bool withDefault_ = true;
    LevelTool::ContentRules rules_;
    std::map<int, json> group_;
    std::map<int, json> picture_;
};

TEST_F(BrokenContentTest, EveryFaultIsNamedWithItsFileAndLevel) {
    // The unbroken folder must give no problem at all; otherwise a message found later could not
    // be put down to the break.
    ASSERT_EQ(Check(), std::vector<std::string>{});
    struct Case {
        const char* what;
        std::function<void(BrokenContentTest&)> breakIt;
        // A piece of the expected message, enough to pin down the file, the level and the fault.
        std::string says;
    };
    // Messages give the level's own Id and its index in the file, which differ by one in a good
    // group: level 2 is Levels[1]. Map positions count row by row, so the Z in row 6 at x = 7 is
    // Map[55], from 6 * 8 + 7.
    const std::vector<Case> cases = {
        {"unknown map value", [](auto& t) { t.group_[1]["Levels"][0]["Map"][6] = "..1..1.?"; },
         "j1.json: Levels[0].Map row 6 has '?' at x = 7"},
        {"item id off the configuration",
         [](auto& t) { t.group_[1]["Levels"][0]["Map"][6] = "..1..1.Z"; },
         "j1.json: level 1 (Levels[0]): Map[55] = 126 is neither empty, a colour nor an item"},
        {"full row", [](auto& t) { t.group_[2]["Levels"][1]["Map"][7] = "22222222"; },
         "j2.json: level 2 (Levels[1]): row 7 is full"},
        {"full column",
         [](auto& t) {
             for (int y = 0; y < 8; ++y) {
                 // A JSON string cannot be changed by character index, so the row is copied out,
                 // edited and stored again.
                 std::string row = t.group_[2]["Levels"][0]["Map"][y];
                 row[0] = '4';
                 t.group_[2]["Levels"][0]["Map"][y] = row;
             }
         },
         "j2.json: level 1 (Levels[0]): column 0 is full"},
        {"full board",
         [](auto& t) { t.group_[3]["Levels"][0]["Map"] = std::vector<std::string>(8, "12345678"); },
         "j3.json: level 1 (Levels[0]): no catalogue shape fits on the map"},
        {"collect type without a list",
         [](auto& t) { t.group_[1]["Levels"][1]["Target"]["Collects"] = json::array(); },
         "j1.json: level 2 (Levels[1]): Type 1 (collect) without a collect list"},
        {"collect list on a score level",
         [](auto& t) {
             t.group_[1]["Levels"][0]["Target"]["Collects"] = {{{"Id", 101}, {"Count", 3}}};
         },
         "j1.json: level 1 (Levels[0]): a collect list on a level whose Type is not 1"},
        {"item that is not offered",
         [](auto& t) { t.group_[1]["Levels"][1]["Target"]["Collects"][0]["Id"] = 109; },
         "j1.json: level 2 (Levels[1]): collect item 109 is not an item"},
        {"no score target", [](auto& t) { t.group_[3]["Levels"][0]["Target"]["Score"] = 0; },
         "j3.json: level 1 (Levels[0]): a score level needs a positive Target.Score"},
        {"zero count",
         [](auto& t) { t.group_[1]["Levels"][1]["Target"]["Collects"][0]["Count"] = 0; },
         "j1.json: Levels[1].Target.Collects has a count below 1"},
        {"levels out of number", [](auto& t) { t.group_[2]["Levels"][1]["Id"] = 5; },
         "j2.json: level 5 (Levels[1]): Id should be 2"},
        {"pieces and levels disagree", [](auto& t) { t.picture_[2]["Rows"] = {"R....R....R"}; },
         "row ID 2: j2 has 2 levels but the picture p2 has 3 pieces"},
        {"colour without a colour box", [](auto& t) { t.picture_[3]["Colours"]["R"] = 40; },
         "p3.json: cell (0, 0) has colour 40, which is not in TbColorBox"},
        {"character off the legend", [](auto& t) { t.picture_[3]["Rows"] = {"R........QR"}; },
         "p3.json: Rows[0] uses 'Q'"},
        {"picture too narrow", [](auto& t) { t.picture_[1]["Rows"] = {"R........R"}; },
         "p1.json: the picture is 10 x 1; pictures are 11 wide"},
        {"table row without its group", [](auto& t) { t.rules_.journeys[2].LevelCfg = "j9"; },
         "row ID 3: LevelCfg \"j9\" has no file in Journey/"},
        {"table ids with a gap", [](auto& t) { t.rules_.journeys[2].ID = 4; },
         "row ID 4: IDs run from 1 without gaps; expected 3"},
        {"five collect kinds",
         [](auto& t) {
             // Four more kinds beside item 101 make five, one above the limit.
             for (int id = 102; id <= 105; ++id)
                 t.group_[1]["Levels"][1]["Target"]["Collects"].push_back(
                     {{"Id", id}, {"Count", 2}});
         },
         "j1.json: level 2 (Levels[1]): 5 collect kinds; the HUD shows at most 4"},
        {"item listed twice",
         [](auto& t) {
             t.group_[2]["Levels"][1]["Target"]["Collects"].push_back({{"Id", 101}, {"Count", 2}});
         },
         "j2.json: level 2 (Levels[1]): collect item 101 is listed twice"},
        {"type 2", [](auto& t) { t.group_[3]["Levels"][0]["Type"] = 2; },
         "j3.json: level 1 (Levels[0]): Type 2 is neither 0 (score) nor 1 (collect)"},
        {"score out of reach", [](auto& t) { t.group_[1]["Levels"][0]["Target"]["Score"] = 10001; },
         "j1.json: level 1 (Levels[0]): Target.Score 10001 is above 10000"},
        {"count out of reach",
         [](auto& t) { t.group_[1]["Levels"][1]["Target"]["Collects"][0]["Count"] = 151; },
         "j1.json: level 2 (Levels[1]): collect item 101 asks for 151"},
        {"no curve", [](auto& t) { t.group_[2]["Levels"][0].erase("Curve"); },
         "j2.json: level 1 (Levels[0]): no Curve"},
        {"curve above 1", [](auto& t) { t.group_[2]["Levels"][1]["Curve"] = 1.5; },
         "j2.json: level 2 (Levels[1]): Curve 1.5 is not a win rate from 0 to 1"},
        {"curve as text", [](auto& t) { t.group_[2]["Levels"][1]["Curve"] = "0.5"; },
         "j2.json: level 2 (Levels[1]): Curve \"0.5\" is not a win rate"},
        {"a wall", [](auto& t) { t.group_[3]["Levels"][1]["Curve"] = 0.3; },
         "j3.json: level 2 (Levels[1]): Curve 0.3 is below 0.35"},
        {"no default group", [](auto& t) { t.withDefault_ = false; }, "Journey: no default group"},
        {"a map another journey starts from, in other colours",
         [](auto& t) {
             // Only the colours of the bottom row change, from 1 to 4, while the filled cells stay
             // the same. The comparison between journeys therefore has to ignore colour.
             t.group_[3]["Levels"][0]["Map"] = t.group_[1]["Levels"][0]["Map"];
             t.group_[3]["Levels"][0]["Map"][7] = "44....44";
         },
         "j3.json: level 1 (Levels[0]): fills the same cells as the starting map of "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // SetUp does not touch this flag, so it is put back here; otherwise the case without a
        // default group would leak into the next one.
        withDefault_ = true;
        c.breakIt(*this);
        const auto problems = Check();
        ASSERT_FALSE(problems.empty());
        bool named = false;
        // One break may set off several rules, so the expected text may stand in any of the
        // messages.
        for (const auto& p : problems) named |= p.find(c.says) != std::string::npos;
        EXPECT_TRUE(named) << "got: " << problems.front();
    }
    // Written directly, since Check would put the valid j1.json back over it.
    std::ofstream(dir_ / "Journey" / "j1.json") << "{ not json";
    const auto problems = LevelTool::CheckContent(dir_, rules_);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find("j1.json: does not parse"), std::string::npos);
}

TEST(LevelGeneratorTest, DraftsAreRepeatableValidAndVaried) {
    // Forty levels from seed 99. The same options must give the same draft, and a change of the
    // seed alone must give another.
    LevelTool::GenerateOptions options{"draft", 40, 99, 0.5f, {}};
    const json a = LevelTool::GenerateGroup(options);
    EXPECT_EQ(a, LevelTool::GenerateGroup(options));
    options.seed = 100;
    EXPECT_NE(a, LevelTool::GenerateGroup(options));

    const fs::path dir = fs::temp_directory_path() / ("tilevo_draft_" + std::to_string(getpid()));
    fs::create_directories(dir / "Journey");
    std::ofstream(dir / "Journey" / "draft.json") << a.dump(2);
    // The content check asks for a default group, so the shipped one is put beside the draft.
    fs::copy_file("content/Journey/default.json", dir / "Journey" / "default.json");
    LevelTool::ContentRules rules = LevelTool::LoadRules("assets");
    // The shipped table names groups that are not in this folder, so its rows are replaced with
    // ones that point to the draft.
    rules.journeys = {{1, "draft", ""}, {2, "draft", ""}, {3, "draft", ""}};
    EXPECT_EQ(LevelTool::CheckContent(dir, rules), std::vector<std::string>{});
    // A second draft that avoids the first's maps shares none with it.
    options.seed = 7;
    options.avoid = LevelTool::StartingMaps(dir / "Journey", "");
    ASSERT_EQ(options.avoid.size(), 40u) << "the draft's maps are its own";
    const json other = LevelTool::GenerateGroup(options);
    for (const json& level : other["Levels"]) {
        std::vector<std::string> problems;
        // The draft holds its map as rows of text, while MapCells takes the compiled numbers; each
        // level is compiled alone to get them.
        const json compiled = LevelTool::Compile({{"Levels", {level}}}, problems);
        EXPECT_FALSE(options.avoid.count(
            LevelTool::MapCells(compiled["Levels"][0]["Map"].get<std::vector<int>>())))
            << level.dump();
    }
    fs::remove_all(dir);

    // Gentle first levels, fuller boards later, a breather every fifth level.
    auto filled = [&](size_t i) {
        int n = 0;
        for (const auto& row : a["Levels"][i]["Map"])
            for (char ch : row.get<std::string>()) n += ch != '.';
        return n;
    };
    // Compares levels 1 and 2 with levels 38 and 39. Level 40 is left out because it is a
    // breather.
    EXPECT_LT(filled(0) + filled(1), filled(37) + filled(38));
    int breathers = 0;
    int before = 0;
    // Visits levels 5, 10 and so on up to 40, and sums each breather against the two levels before
    // it.
    for (size_t i = 4; i < 40; i += 5) {
        breathers += filled(i);
        before += filled(i - 1) + filled(i - 2);
    }
    // There are two earlier levels for each breather, so doubling the breathers' sum compares the
    // averages.
    EXPECT_LT(breathers * 2, before);
    EXPECT_EQ(a["Levels"][0]["Type"], 0);
    EXPECT_EQ(a["Levels"][1]["Type"], 1);
}

// Chapters of about ten levels, each from near 0.95 down to a hard last level, the floor
// sinking along the journey and with its place; no walls, no filler after the opening.
TEST(LevelCurveTest, ChaptersFallToAHardLastLevelAndTheFloorSinks) {
    // Tries both ends of the range of places with two journey lengths.
    for (const float place : {0.0f, 1.0f}) {
        for (const int count : {56, 76}) {
            SCOPED_TRACE(fmt::format("{0} levels, place {1}", count, place));
            const std::vector<double> curve = LevelTool::JourneyCurve(count, place);
            ASSERT_EQ(curve.size(), static_cast<size_t>(count));
            std::vector<double> lows;
            for (size_t i = 0; i < curve.size(); ++i) {
                EXPECT_GE(curve[i], LevelTool::kCurveFloor);
                // The first five levels are the opening and may lie above the ceiling.
                if (i >= 5) {
                    EXPECT_LE(curve[i], LevelTool::kCurveCeiling);
                }
                // The curve carries no chapter marks, so an end is recognised by the jump after
                // it: a low of 0.56 followed by 0.95 rises by far more than 0.2. The last level
                // ends a chapter too, and testing for it first keeps the lookup of the next value
                // in range.
                const bool chapterEnd = i + 1 == curve.size() || curve[i + 1] > curve[i] + 0.2;
                if (chapterEnd) lows.push_back(curve[i]);
                if (chapterEnd && i + 1 < curve.size()) {
                    EXPECT_NEAR(curve[i + 1], 0.95, 0.01) << "the next chapter opens near 0.95";
                }
            }
            // For 56 levels this allows 5 or 6 chapters, for 76 levels 7 or 8.
            EXPECT_NEAR(static_cast<double>(lows.size()), count / 10.0, 1.0);
            EXPECT_GT(lows.front(), lows.back()) << "the floor sinks along the journey";
            // The lows of all chapters must lie between 0.49 and 0.63.
            for (double low : lows) EXPECT_NEAR(low, 0.56, 0.07);
        }
    }
    // The same length in the last place ends on a harder level than in the first.
    EXPECT_GT(LevelTool::JourneyCurve(60, 0).back(), LevelTool::JourneyCurve(60, 1).back());
}

}  // namespace content_check
// A puzzle without its size used to read a missing key and overflow sizeX * sizeY.
TEST(TilevoLevelsTest, APuzzleWithoutAReadableSizeNamesTheFieldAndExitsTwo) {
    const std::string data = FrameWork::Base64::Encode("\x01\x01");
    LevelTool::Kind kind{};
    // The sizes are read in order, so where both are missing or wrong the message names sizeX. The
    // large value is 2 to the power 32: it does not fit 32 bits, and its square does not fit 64.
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
            // Reached only when Validate accepts the puzzle. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "accepted " << puzzle.dump();
        } catch (const LevelTool::FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }

    const fs::path dir =
        fs::temp_directory_path() / ("tilevo-levels-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "puzzle.json") << R"({"data": "AQE="})";
    // The first parent_path drops the test program's name and the second its folder, which leads
    // to the folder that also holds app. The link under /proc exists only on Linux.
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path().parent_path() /
                             "app" / "tilevo-levels" / "tilevo-levels";
    const std::string command = "'" + program.string() + "' validate '" +
                                (dir / "puzzle.json").string() + "' 2> '" + (dir / "err").string() +
                                "'";
    const int raw = std::system(command.c_str());
    std::ifstream errFile(dir / "err");
    const std::string err{std::istreambuf_iterator<char>(errFile), {}};
    // Removed before the assertions, which may leave the test early; the error text has been read
    // by then.
    fs::remove_all(dir);
    // std::system returns a wait status, not the exit code. WEXITSTATUS has a meaning only after a
    // normal exit, so that is asserted first.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_NE(err.find("puzzle.json: puzzle has no \"sizeX\""), std::string::npos) << err;
}

namespace cli {

// What one run of the program left behind. The status stays -1 when it did not exit normally,
// which no expected exit code equals.
struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tool with the arguments (each quoted) from the repository's root.
Ran RunTool(const std::vector<std::string>& args) {
    // The folder's name depends on the process alone, so runs within one test process must follow
    // one another, as they do here.
    const fs::path dir =
        fs::temp_directory_path() / ("tilevo-levels-cli-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path().parent_path() /
                             "app" / "tilevo-levels" / "tilevo-levels";
    std::string command = "'" + program.string() + "'";
    // Single quotes keep spaces and shell characters in an argument as they are; an argument that
    // holds a single quote itself would break the command.
    for (const auto& a : args) command += " '" + a + "'";
    command += " > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
    const int raw = std::system(command.c_str());
    Ran ran;
    ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Both outputs are read before the folder goes.
    ran.out = ReadFile(dir / "out");
    ran.err = ReadFile(dir / "err");
    fs::remove_all(dir);
    return ran;
}

// A copy of the shipped content beside the shipped assets' rules, to break.
class ContentCopyTest : public ::testing::Test {
protected:
    // Makes a fresh copy each time, which also lets a test call it between cases to undo its
    // edits. The shipped content is only read.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tilevo-content-copy-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy("content", dir_ / "content", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path Group(int journey) const {
        return dir_ / "content" / "Journey" / fmt::format("journey_{0}.json", journey);
    }
    // Parses the group, lets the caller change it and writes it back. The stream is a temporary
    // that closes at the end of its statement, so a program started afterwards reads the whole
    // file.
    void Edit(int journey, const std::function<void(json&)>& edit) const {
        json group = json::parse(ReadFile(Group(journey)));
        edit(group);
        std::ofstream(Group(journey)) << group.dump(2) << "\n";
    }
    fs::path dir_;
};

TEST(TilevoLevelsCliTest, GenerateRejectsEveryBadOptionWithStatusTwo) {
    // Covers text that is no number, a number with text after it, and values outside the range.
    // The last seed is one above the largest allowed.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--difficulty", "nan"}, "--difficulty wants a number from 0 to 1, not \"nan\""},
        {{"--difficulty", "5"}, "--difficulty wants a number from 0 to 1, not \"5\""},
        {{"--difficulty", "-1"}, "not \"-1\""},
        {{"--count", "5x"}, "--count wants a whole number from 1 to 200, not \"5x\""},
        {{"--count", "abc"}, "--count wants a whole number from 1 to 200, not \"abc\""},
        {{"--seed", "-1"}, "--seed wants a whole number from 0 to 4294967295, not \"-1\""},
        {{"--seed", "4294967296"}, "not \"4294967296\""},
    };
    for (const auto& [bad, says] : cases) {
        std::vector<std::string> args = {"generate", "--name", "g", "--count", "3"};
        // The bad option comes after valid ones, so in the count cases --count is given twice and
        // the later value has to be the one that is read and rejected.
        args.insert(args.end(), bad.begin(), bad.end());
        const Ran ran = RunTool(args);
        EXPECT_EQ(ran.status, 2) << says;
        EXPECT_NE(ran.err.find(says), std::string::npos) << ran.err;
        EXPECT_TRUE(ran.out.empty()) << "no draft for " << says;
    }
    // Zero is the lowest seed allowed, so it must pass where -1 does not.
    const Ran good = RunTool({"generate", "--name", "g", "--count", "3", "--seed", "0"});
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(json::parse(good.out)["Levels"].size(), 3u);
}

TEST_F(ContentCopyTest, BuildRunsTheContentRulesAndWritesNothingOnAFault) {
    // Index 3 is level 4, and the edit fills its bottom row.
    Edit(2, [](json& g) { g["Levels"][3]["Map"][7] = "11111111"; });
    const fs::path out = dir_ / "out";
    const Ran ran = RunTool(
        {"build", (dir_ / "content").string(), out.string(), "--assets", fs::absolute("assets")});
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find("journey_2.json: level 4 (Levels[3]): row 7 is full"), std::string::npos)
        << ran.err;
    // The output folder itself must not exist, so the rules have to run over the content before
    // anything is created.
    EXPECT_FALSE(fs::exists(out)) << "nothing built";
}

// A broken file and an untouched one are validated by path alone. A rule fault gives status 1, and
// the output must say which checks need the whole folder, so that a pass is not taken for a full
// check.
TEST_F(ContentCopyTest, ValidatingOneFileRunsItsRulesAndNamesTheFolderRules) {
    Edit(3, [](json& g) { g["Levels"][1]["Type"] = 3; });
    const Ran ran = RunTool({"validate", Group(3).string(), "--assets", fs::absolute("assets")});
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find("journey_3.json: level 2 (Levels[1]): Type 3 is neither"),
              std::string::npos)
        << ran.err;
    EXPECT_NE(ran.out.find("not checked without the content folder: the journey table"),
              std::string::npos)
        << ran.out;
    const Ran good = RunTool({"validate", Group(4).string(), "--assets", fs::absolute("assets")});
    EXPECT_EQ(good.status, 0) << good.err;
}

TEST_F(ContentCopyTest, TuneRefusesBadCurvesAndWritesNothing) {
    const std::vector<std::pair<std::function<void(json&)>, std::string>> cases = {
        {[](json& g) { g["Levels"][6].erase("Curve"); },
         "journey_5.json: level 7 (Levels[6]): no Curve"},
        {[](json& g) { g["Levels"][8]["Curve"] = -0.2; },
         "journey_5.json: level 9 (Levels[8]): Curve -0.2 is not a win rate from 0 to 1"},
    };
    for (const auto& [breakIt, says] : cases) {
        // Starts from a fresh copy, so the first case's missing curve does not remain in the
        // second.
        SetUp();
        Edit(5, breakIt);
        // Read after the edit, so the comparison below shows that the refused run left the file as
        // it was, byte for byte.
        const std::string before = ReadFile(Group(5));
        const Ran ran =
            RunTool({"tune", (dir_ / "content").string(), "--assets", fs::absolute("assets")});
        EXPECT_EQ(ran.status, 2) << says;
        EXPECT_NE(ran.err.find(says), std::string::npos) << ran.err;
        EXPECT_EQ(ReadFile(Group(5)), before);
    }
}

TEST_F(ContentCopyTest, SimulateFailsOnALevelOffItsCurve) {
    // Ten points: every game wins, far above the curve of 0.59.
    Edit(4, [](json& g) {
        // Replaces the whole target, so nothing of the level's former target can affect the games.
        g["Levels"][8]["Target"] = {{"Score", 10}, {"Collects", json::array()}};
    });
    // Thirty games leave a wide tolerance, about 0.37 by 2 / sqrt(games), which the values in
    // CurvePlay_test.cpp fit. A win rate of 1.00 is 0.41 from the curve, so the level is still
    // reported.
    const Ran ran = RunTool({"validate", (dir_ / "content").string(), "--assets",
                             fs::absolute("assets"), "--simulate", "30", "--jobs", "4"});
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find("journey_4.json: level 9: win rate 1.000 over 30 games by "
                           "player:0.6 is off its curve"),
              std::string::npos)
        << ran.err;
}

}  // namespace cli
