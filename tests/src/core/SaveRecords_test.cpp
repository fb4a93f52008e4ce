// How the player and journey records read what a file holds, field by field.
#include <climits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "src/core/JourneyInfo.h"
#include "src/data/PlayerData.h"
#include "tests/src/core/support/CoreEnv.h"

namespace {

using nlohmann::json;

class SaveRecordsTest : public CoreEnvTest {};

// Values used to be narrowed (4294967296 -> 0, 1e300 -> INT_MIN) or to throw away the whole
// record; now the field keeps its default with a line naming it, and the rest is read. A score
// below 0 (whose negation overflows) is held to 0, with a line too.
TEST_F(SaveRecordsTest, AFieldThatDoesNotFitKeepsItsDefaultAndTheOthersAreRead) {
    // value is raw JSON text placed straight into the record, so quotes and brackets belong to it.
    struct Case {
        const char* value;
        int expected;
        bool logged;
    };
    // The line runs between whole numbers that fit an int and everything else: 1200.0 is read as
    // 1200 while 2.5 is refused, and 2147483647 is still accepted. A null counts as absent and is
    // not logged.
    const Case cases[] = {
        {"4294967296", 0, true},  {"1e300", 0, true},      {"-1e300", 0, true},
        {"2.5", 0, true},         {"\"lots\"", 0, true},   {"[1]", 0, true},
        {"{}", 0, true},          {"true", 0, true},       {"2147483647", INT_MAX, false},
        {"-7", 0, true},          {"1200.0", 1200, false}, {"null", 0, false},
        {"-2147483648", 0, true},
    };
    for (const auto& c : cases) {
        // The log is emptied for each case, so the line count below belongs to this value alone.
        log_->Clear();
        const auto record =
            json::parse(std::string(R"({"PlayCount": 9, "isHardMode": true, "BestScore": )") +
                        c.value + "}")
                .get<Tile::PlayerData>();
        EXPECT_EQ(record.BestScore, c.expected) << c.value;
        EXPECT_EQ(record.PlayCount, 9) << c.value;
        EXPECT_TRUE(record.isHardMode) << c.value;
        EXPECT_EQ(LogHas("field \"BestScore\""), c.logged) << c.value;
        EXPECT_EQ(log_->Lines().size(), c.logged ? 1u : 0u) << c.value;
    }
}

TEST_F(SaveRecordsTest, BadPartsOfTheGameInProgressAreDroppedOneByOne) {
    // Three fields inside "playing" are bad in different ways, and NowScore beside them must
    // survive.
    const auto record = json::parse(R"({
        "BestScore": 50,
        "playing": {"NowScore": 30, "ReviveNum": "x", "shapes": [1, 2.5, 3],
                    "boardData": {"boardSize": 8, "Data": [[1e300]]}}})")
                            .get<Tile::PlayerData>();
    EXPECT_EQ(record.BestScore, 50);
    EXPECT_EQ(record.playing.NowScore, 30);
    EXPECT_EQ(record.playing.ReviveNum, 0);
    // One bad element drops the whole list. Keeping [1, 3] would shift the third shape into the
    // second slot.
    EXPECT_FALSE(record.playing.shapes.has_value());
    // The board follows the same rule: a single cell that doesn't fit leaves no board at all, not
    // one with a gap.
    EXPECT_EQ(record.playing.boardData, nullptr);
    EXPECT_TRUE(LogHas("field \"ReviveNum\""));
    EXPECT_TRUE(LogHas("field \"shapes\""));
    EXPECT_TRUE(LogHas("field \"boardData\""));

    // When "playing" is no object at all, it is dropped as one field and the outer record is still
    // read.
    const auto notARecord =
        json::parse(R"({"BestScore": 5, "playing": 7})").get<Tile::PlayerData>();
    EXPECT_EQ(notARecord.BestScore, 5);
    EXPECT_TRUE(LogHas("field \"playing\" = 7"));
}

TEST_F(SaveRecordsTest, AJourneyRecordKeepsItsProgressPastABadField) {
    const auto info = json::parse(R"({"Id": 2, "Level": 3, "IsFinishAll": "no",
                                      "GroupLevels": {"Name": 5, "Levels": [{"Id": 1, "Map": [1]}]}})")
                          .get<Tile::JourneyInfo>();
    EXPECT_EQ(info.Id, 2);
    EXPECT_EQ(info.Level, 3);
    EXPECT_FALSE(info.IsFinishAll);
    ASSERT_EQ(info.GroupLevels.Count(), 1);
    // The stored map has one entry, but a level always holds 8 x 8 = 64, so code that indexes the
    // board stays in range.
    EXPECT_EQ(info.GroupLevels.Levels[0].Map.size(), 64u);
    EXPECT_TRUE(LogHas("field \"IsFinishAll\""));
    EXPECT_TRUE(LogHas("field \"Name\""));
}

TEST_F(SaveRecordsTest, AHugeValueIsShownCutShort) {
    (void)json::parse("{\"BestScore\": \"" + std::string(10000, 'x') + "\"}")
        .get<Tile::PlayerData>();
    // The refused value has 10000 characters, yet it must leave a single log line of fewer than
    // 200.
    ASSERT_EQ(log_->Lines().size(), 1u);
    EXPECT_LT(log_->Lines()[0].text.size(), 200u);
}

}  // namespace
