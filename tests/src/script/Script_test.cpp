/*
 * Feeds JSON texts to ParseScript and pins both outcomes: a ScriptError whose message says what is
 * wrong, or a Script whose steps hold the written values in the written order. The refusals are a
 * table of script and message fragment that one parameterised test walks; the accepted scripts are
 * taken apart with std::get. No script is run here, so rules between steps, such as setting the
 * player record before the start, are shown to be enforced while parsing.
 */
#include "src/script/Script.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using namespace Tile::Script;

struct BadScript {
    std::string text;
    std::string message;  // a fragment the error must contain
};

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

// Compares by substring, so the wording around a fragment may change without touching the table,
// while the step number, member name or limit in it may not.
TEST_P(BadScriptTest, IsRefusedWithAMessageNamingTheProblem) {
    try {
        // The returned Script is dropped, since only the throw matters. An exception of another
        // type passes the catch below and gtest reports it as a failure.
        ParseScript(GetParam().text);
        // Reached only when nothing was thrown; without it an accepted script would pass the test
        // silently.
        FAIL() << "accepted: " << GetParam().text;
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos)
            << "message: " << e.what();
    }
}

// The raw string keeps the JSON quotes, so this is one empty board row of 8 cells ready to paste
// into a list.
const std::string kRow = R"("........")";
// Holds seven rows, each with a trailing comma. A case appends its own row as the last one, which
// is row 7 in the messages because rows count from 0.
const std::string kEightRows =
    kRow + "," + kRow + "," + kRow + "," + kRow + "," + kRow + "," + kRow + "," + kRow + ",";

// Messages number steps from 1, while slots, rows and x count from 0: "...x...." is reported at x
// = 3. Many numbers sit just past a limit: slot 3 of 0 to 2, shape 51 of 0 to 50, 86401 seconds
// against a day of 86400, 4294967296 as 2^32, -2147483649 one below the 32-bit minimum.
// 18446744073709551615 is 2^64 - 1, which would turn into -1 if narrowed to a signed integer. The
// final case nests 100 lists inside the object, past the limit of 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadScriptTest,
    ::testing::Values(
        BadScript{R"({"steps": [)", "not valid JSON"},
        BadScript{R"([1, 2])", "a script is a JSON object"},
        BadScript{R"({"steps": [], "speed": 2})", "unknown member \"speed\""},
        BadScript{R"({"seed": -1, "steps": []})", "\"seed\" must be an integer"},
        BadScript{R"({"seed": 1.5, "steps": []})", "\"seed\" must be an integer"},
        BadScript{R"({"seed": 3})", "\"steps\" must be a list"},
        BadScript{R"({"steps": [{"jump": 1}]})", "step 1: unknown step \"jump\""},
        BadScript{R"({"steps": [{"wait": 1, "dump": "x"}]})", "exactly one key"},
        BadScript{R"({"steps": [{"wait": -1}]})", "step 1 (wait): expects a number"},
        BadScript{R"({"steps": [{"wait": "1"}]})", "step 1 (wait)"},
        BadScript{R"({"steps": [{"wait": 1}, {"drag": {"slot": 3, "to": [0, 0]}}]})",
                  "step 2 (drag): slot must be an integer from 0 to 2"},
        BadScript{R"({"steps": [{"drag": {"slot": 0, "to": [8, 0]}}]})",
                  "target [8,0] lies outside the board"},
        BadScript{R"({"steps": [{"drag": {"slot": 0, "to": [0, -1]}}]})", "outside the board"},
        BadScript{R"({"steps": [{"drag": {"slot": 0, "to": [1]}}]})", "\"to\" must be [X, Y]"},
        BadScript{R"({"steps": [{"drag": {"slot": 0}}]})", "expects {\"slot\": K"},
        BadScript{R"({"steps": [{"tray": [1, 2]}]})", "three shape ids"},
        BadScript{R"({"steps": [{"tray": [1, 51, 0]}]})", "slot 1 must be an integer from 0 to 50"},
        BadScript{R"({"steps": [{"board": ["........"]}]})", "expects 8 row strings"},
        BadScript{(R"({"steps": [{"board": [)" + kEightRows + R"("...x...."]}]})"),
                  "row 7 has 'x' at x = 3"},
        BadScript{(R"({"steps": [{"board": [)" + kEightRows + R"("......."]}]})"),
                  "row 7 must be a string of 8 cells"},
        BadScript{R"({"steps": [{"start": "endless"}]})", "unknown mode \"endless\""},
        BadScript{R"({"steps": [{"journey": {"Level": 0}}]})", "Level must be an integer from 1"},
        BadScript{R"({"steps": [{"journey": {"IsFinishAll": 1}}]})",
                  "IsFinishAll takes true or false"},
        BadScript{R"({"steps": [{"journey": {"Stage": 2}}]})",
                  "the journey record has no field \"Stage\""},
        BadScript{R"({"steps": [{"tap": ""}]})", "expects an object name"},
        BadScript{R"({"steps": [{"dump": 3}]})", "expects a label"},
        BadScript{R"({"steps": [{"reseed": -2}]})", "step 1 (reseed): expects an integer"},
        BadScript{R"({"steps": [{"reseed": 4294967296}]})", "expects an integer from 0"},
        BadScript{R"({"steps": [{"player": {"Bestscore": 3}}]})",
                  "the player record has no field \"Bestscore\""},
        BadScript{R"({"steps": [{"player": {"BestScore": "high"}}]})",
                  "field \"BestScore\" cannot hold \"high\""},
        BadScript{R"({"steps": [{"player": {"isHardMode": 1}}]})", "field \"isHardMode\""},
        BadScript{R"({"steps": [{"start": "classic"}, {"player": {"GuideIndex": 3}}]})",
                  "step 2 (player): the player record is set before the game starts"},
        BadScript{R"({"steps": [{"remote": {"revive_limits": 1}}]})",
                  "\"revive_limits\" is not a remote key"},
        BadScript{R"({"steps": [{"remote": {"revive_limit": 1.5}}]})", "takes an integer"},
        BadScript{R"({"steps": [{"remote": {"is_level_start": 1}}]})", "takes true or false"},
        BadScript{R"({"steps": [{"remote": {"revive_time": -1}}]})",
                  "\"revive_time\" is out of its range 1 to 300"},
        BadScript{R"({"steps": [{"remote": {"random_rule_cfg": {"roleType": 4}}}]})",
                  "roleType 4 is out of its range 0 to 3"},
        BadScript{R"({"steps": [{"remote": {"is_time": "30"}}]})", "takes a number"},
        BadScript{R"({"steps": [{"remote": {"ab_test_tag": 4}}]})", "takes a text"},
        BadScript{R"({"steps": [{"remote": {"hard_mode_cfg": 4}}]})", "a JSON object or its text"},
        BadScript{R"({"steps": [{"remote": {"revive_limit": 1}}, {"remote": {"revive_time": 2}}]})",
                  "step 2 (remote): a script applies remote settings once"},
        BadScript{R"({"steps": [{"settle": 0}]})", "step 1 (settle): expects a number of real"},
        BadScript{R"({"steps": [{"settle": 61}]})", "at most 60"},
        BadScript{R"({"steps": [{"clock": "2025-01-06 09:30"}]})",
                  "step 1 (clock): expects a local time \"YYYY-MM-DDTHH:MM:SS\""},
        BadScript{R"({"steps": [{"clock": "2025-02-30T09:30:00"}]})", "expects a local time"},
        BadScript{R"({"steps": [{"clock": "2025-01-06T09:30:00Z"}]})", "expects a local time"},
        BadScript{R"({"steps": [{"message": [1]}]})",
                  "step 1 (message): not a cloud message: not a JSON object"},
        BadScript{R"({"steps": [{"message": {"notification": {"title": 3}}}]})",
                  "\"title\" is not a text"},
        BadScript{R"({"steps": [{"device": {}}]})", "step 1 (device): expects an object"},
        BadScript{R"({"steps": [{"device": {"region": "DE"}}]})", "unknown member \"region\""},
        BadScript{R"({"steps": [{"device": {"country": 49}}]})", "\"country\" takes a text"},
        BadScript{R"({"steps": [{"device": {"online": "no"}}]})", "\"online\" takes true or false"},
        BadScript{R"({"steps": [{"pause": 1}]})", "step 1 (pause): expects true"},
        BadScript{R"({"steps": [{"start": "app"}, {"player": {"GuideIndex": 3}}]})",
                  "before the game starts"},
        // Numbers that do not fit used to abort, run no frames or be narrowed silently.
        BadScript{R"({"steps": [1e999]})", "not valid JSON"},
        BadScript{R"({"steps": [{"wait": 1e300}]})", "more than one game day"},
        BadScript{R"({"steps": [{"wait": 86401}]})", "more than one game day"},
        BadScript{R"({"steps": [{"player": {"BestScore": 4294967296}}]})",
                  "field \"BestScore\" cannot hold 4294967296"},
        BadScript{R"({"steps": [{"player": {"playing": {"NowScore": -2147483649}}}]})",
                  "field \"playing.NowScore\" cannot hold"},
        BadScript{R"({"steps": [{"player": {"playing": {"nowscore": 1}}}]})",
                  "no field \"playing.nowscore\""},
        BadScript{R"({"steps": [{"drag": {"slot": 18446744073709551615, "to": [0, 0]}}]})",
                  "slot must be an integer from 0 to 2"},
        BadScript{R"({"steps": [{"remote": {"revive_limit": 18446744073709551615}}]})",
                  "takes an integer the setting holds"},
        BadScript{R"({"steps": [{"remote": {"is_time": 1e300}}]})", "takes a number"},
        BadScript{R"({"steps": )" + std::string(100, '[') + std::string(100, ']') + "}",
                  "nested deeper than 64"}));

// Reads nine kinds from one script. Several values are the outermost accepted ones, such as shape
// ids 0 and 50, slot 2 and x = 7, and so complement the refusals above.
TEST(ScriptParse, ReadsEveryStepKind) {
    const Script script = ParseScript(R"({"seed": 42, "steps": [
        {"player": {"GuideIndex": 3, "BestScore": 1500, "isHardMode": true}},
        {"remote": {"revive_limit": 1, "is_time": 12.5, "is_level_start": true,
                    "ab_test_tag": "b", "hard_mode_cfg": {"enabled": false},
                    "combo_collect_cfg": "{\"targetPoint\":3}"}},
        {"start": "classic"},
        {"board": ["1.......", "........", "........", "........",
                   "........", "........", "........", "9......Z"]},
        {"tray": [0, 7, 50]},
        {"wait": 1.25},
        {"drag": {"slot": 2, "to": [7, 0]}},
        {"tap": "btnRevoke"},
        {"dump": "after"}]})");
    ASSERT_EQ(script.seed, 42u);
    // Fatal on a mismatch, because the checks below index steps up to 8 without a bounds check.
    ASSERT_EQ(script.steps.size(), 9u);
    std::string kinds;
    // Joins the kinds into one string, so a single comparison covers each kind and the order of
    // the steps. The trailing space is part of the expected text.
    for (const Step& s : script.steps) kinds += std::string(StepKind(s)) + " ";
    EXPECT_EQ(kinds, "player remote start board tray wait drag tap dump ");

    EXPECT_EQ(std::get<PlayerStep>(script.steps[0]).fields["BestScore"], 1500);
    // Remote values are kept as text whatever their JSON type was: 1 becomes "1", true becomes
    // "true", a string loses its quotes and an object is written back without spaces.
    const auto& remote = std::get<RemoteStep>(script.steps[1]).values;
    EXPECT_EQ(remote.at("revive_limit"), "1");
    EXPECT_EQ(remote.at("is_time"), "12.5");
    EXPECT_EQ(remote.at("is_level_start"), "true");
    EXPECT_EQ(remote.at("ab_test_tag"), "b");
    EXPECT_EQ(remote.at("hard_mode_cfg"), R"({"enabled":false})");
    EXPECT_EQ(remote.at("combo_collect_cfg"), R"({"targetPoint":3})");
    const auto& board = std::get<BoardStep>(script.steps[3]).cells;
    EXPECT_EQ(board[0][0], 1);  // [y][x]
    // The bottom-left cell tells [y][x] from [x][y]: swapped indexes would read the top-right
    // cell, which is empty, and give 0 instead of 9.
    EXPECT_EQ(board[7][0], 9);
    EXPECT_EQ(board[7][7], 126);
    EXPECT_EQ(board[0][1], 0);
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(std::get<TrayStep>(script.steps[4]).shapeIds, (std::array<int, 3>{0, 7, 50}));
    EXPECT_DOUBLE_EQ(std::get<WaitStep>(script.steps[5]).seconds, 1.25);
    const auto& drag = std::get<DragStep>(script.steps[6]);
    EXPECT_EQ(drag.slot, 2);
    EXPECT_EQ(drag.x, 7);
    EXPECT_EQ(drag.y, 0);
    EXPECT_EQ(std::get<TapStep>(script.steps[7]).name, "btnRevoke");
    EXPECT_EQ(std::get<DumpStep>(script.steps[8]).label, "after");
}

TEST(ScriptParse, ReadsTheServiceSteps) {
    const Script script = ParseScript(R"({"steps": [{"settle": 2.5},
        {"clock": "2025-01-06T23:59:00"}, {"message": {"from": "a", "messageId": "1"}}]})");
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_DOUBLE_EQ(std::get<SettleStep>(script.steps[0]).seconds, 2.5);
    using namespace std::chrono;
    // The step holds a local time, so no time zone enters the comparison. The slashes build a date
    // from year, month and day rather than divide; the seconds are zero and left out.
    EXPECT_EQ(std::get<ClockStep>(script.steps[1]).at,
              local_days{year{2025} / 1 / 6} + hours{23} + minutes{59});
    EXPECT_EQ(std::get<MessageStep>(script.steps[2]).message["messageId"], "1");
    // StepKind returns a C string, so EXPECT_EQ would compare pointers; this compares the
    // characters.
    EXPECT_STREQ(StepKind(script.steps[2]), "message");
}

// An absent seed stays unset rather than becoming 0, so a caller can tell the two apart. An empty
// list of steps is accepted, whereas a missing "steps" is refused in the table above.
TEST(ScriptParse, SeedIsOptionalAndAnEmptyScriptIsFine) {
    const Script script = ParseScript(R"({"steps": []})");
    EXPECT_FALSE(script.seed);
    EXPECT_TRUE(script.steps.empty());
}

TEST(ScriptParse, CellLettersRoundTrip) {
    // Covers '.', nine digits and 26 letters. Each must survive the trip from character to id and
    // back, which also proves that no two share an id.
    for (char c : std::string(".123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        auto value = CellValue(c);
        ASSERT_TRUE(value) << c;
        EXPECT_EQ(CellChar(*value), c);
    }
    // An empty cell is written as '.', so '0' is refused rather than read as id 0.
    EXPECT_FALSE(CellValue('0'));
    EXPECT_FALSE(CellValue('a'));
    // An id with no character of its own comes out as '?' rather than as an error.
    EXPECT_EQ(CellChar(10), '?');   // a colour id without a digit
    EXPECT_EQ(CellChar(127), '?');  // past 'Z'
}

}  // namespace
