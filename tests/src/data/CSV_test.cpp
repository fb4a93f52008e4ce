/*
 * Checks the CSV reader from the bottom up: cutting text into lines, cutting a line into values,
 * then parsing whole texts into records. Records describe their columns through a static field
 * table, which the parser matches against the header line. Conversion failures do not stop a
 * parse, so the tests read both the returned records and the captured log. The fixture installs a
 * new log sink per test, which keeps counts of error lines independent.
 */
#include "src/data/CSV.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/data/TbShapeList.h"

using namespace CsvData;

namespace {

// Has one field for each kind of conversion tested here. The numeric defaults are -1 and the list
// starts as {9}, so a field that was left alone can be told from one that was converted to zero or
// emptied.
struct AllTypes {
    static constexpr std::string_view TypeName = "CsvData.AllTypes";
    std::string s = "keep";
    bool b = false;
    int i = -1;
    float f = -1;
    int64_t big = -1;
    double dec = -1;
    engine::Color c;
    std::vector<int> list = {9};
    static const std::vector<CsvField<AllTypes>>& CsvFields() {
        static const std::vector<CsvField<AllTypes>> fields = {
            {"s", &AllTypes::s}, {"b", &AllTypes::b},      {"i", &AllTypes::i},
            {"f", &AllTypes::f}, {"big", &AllTypes::big},  {"dec", &AllTypes::dec},
            {"c", &AllTypes::c}, {"list", &AllTypes::list}};
        return fields;
    }
};

struct Three {
    static constexpr std::string_view TypeName = "Three";
    std::string a, b, c;
    static const std::vector<CsvField<Three>>& CsvFields() {
        static const std::vector<CsvField<Three>> f = {
            {"a", &Three::a}, {"b", &Three::b}, {"c", &Three::c}};
        return f;
    }
};

class CsvTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_ = std::make_shared<engine::CaptureLogSink>();
        engine::Log::SetSink(log_);
    }
    void TearDown() override { engine::Log::ResetStatics(); }
    std::shared_ptr<engine::CaptureLogSink> log_;
};

using Values = std::vector<std::string>;

// An empty value between or after commas is kept, so "12," gives two values and an empty line
// gives one. Inside quotes a comma is text and a doubled quote stands for one quote, but only from
// the second value on.
TEST(CsvSplitTest, SplitsLinesTheWayTheExpressionIterates) {
    const std::vector<std::pair<std::string, Values>> cases = {
        {"a,b,c", {"a", "b", "c"}},
        {"12,,1", {"12", "", "1"}},
        {"12,", {"12", ""}},
        {",", {"", ""}},
        {"", {""}},
        {" x , y ", {" x ", " y "}},
        {"5,\"a,b\",c", {"5", "a,b", "c"}},
        {"5,\"say \"\"hi\"\"\",c", {"5", "say \"\"hi\"\"", "c"}},
        {"5,\"\",c", {"5", "", "c"}},
        // A quoted first value is not recognised as one.
        {"\"a,b\",c", {"", "c"}},
        {"\"a\",b c,d", {"", "b c", "d"}},
        {"1,Zoë,世界", {"1", "Zoë", "世界"}},
    };
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(CSV::SplitLine(line), expected) << line;
    }
}

TEST(CsvSplitTest, LineEndingsOfEveryKind) {
    EXPECT_EQ(CSV::SplitLines("a\r\nb\nc\rd"), (Values{"a", "b", "c", "d"}));
    // The empty line in the middle is kept, while the final line break does not open another line.
    EXPECT_EQ(CSV::SplitLines("a\n\nb\n"), (Values{"a", "", "b"}));
    EXPECT_EQ(CSV::SplitLines(""), Values{});
}

TEST_F(CsvTest, HeaderMatchingIgnoresCaseAndBlanks) {
    auto rows = CSV::Parse<TbShape>("ID, DIFF ,isFill\n12,2,true\n", 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ID, 12);
    EXPECT_EQ(rows[0].Diff, 2);
    EXPECT_TRUE(rows[0].isFill);
}

// An empty number is a valid zero and leaves no log line, unlike text that cannot be read as a
// number.
TEST_F(CsvTest, EmptyIntCountsAsZeroAndBoolAcceptsOne) {
    auto rows = CSV::Parse<TbShape>("ID,Diff,isFill\n12,,1\n", 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Diff, 0);
    EXPECT_TRUE(rows[0].isFill);
    EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(CsvTest, ConversionErrorNamesTypeFieldLineAndValue) {
    auto rows = CSV::Parse<TbShape>("ID,Diff,isFill\n3, x ,0\n", 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ID, 3);
    EXPECT_EQ(rows[0].Diff, 0);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error,
                               "Csv Parse Error. Type:CsvData.TbShape Field:Diff Line:2 Val:x"));
}

TEST_F(CsvTest, ValuesBeyondTheHeaderAreReportedAndSkipped) {
    auto rows = CSV::Parse<TbShape>("ID,Diff\n7,1,true,extra\n", 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].isFill);
    // Two values, "true" and "extra", have no header column, and each gets its own error line
    // naming the record's ID.
    EXPECT_EQ(log_->Count("Csv Parse Error.ID:7"), 2u);
}

TEST_F(CsvTest, UnknownColumnsAreIgnoredAndMissingOnesKeepDefaults) {
    auto rows = CSV::Parse<AllTypes>("S,Other\nhello,zzz\n", 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].s, "hello");
    EXPECT_EQ(rows[0].i, -1);
    EXPECT_EQ(rows[0].list, std::vector<int>{9});
}

TEST_F(CsvTest, QuotedValuesWithCommasUnderThreeTextColumns) {
    auto rows = CSV::Parse<Three>("a,b,c\n5,\"a,b\",c\n", 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].a, "5");
    EXPECT_EQ(rows[0].b, "a,b");
    EXPECT_EQ(rows[0].c, "c");
}

TEST_F(CsvTest, ConversionsByType) {
    // The first record holds readable values, the second mostly empty ones and the third mostly
    // unreadable ones. The number 1,234.5 and the list are quoted because their commas would
    // otherwise split them into separate values.
    auto rows = CSV::Parse<AllTypes>(
        "s,b,i,f,big,dec,c,list\n"
        " t ,true, -42 ,\"1,234.5\",9000000000,-2.5e3,#FF800040,\"1, x ,3\"\n"
        ",True,+7,,,,#12,\n"
        "x,0,4.5,abc,1e400,nan,#GG000000,\n",
        0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].s, "t");
    EXPECT_TRUE(rows[0].b);
    EXPECT_EQ(rows[0].i, -42);
    EXPECT_FLOAT_EQ(rows[0].f, 1234.5f);
    EXPECT_EQ(rows[0].big, 9000000000LL);
    EXPECT_DOUBLE_EQ(rows[0].dec, -2500);
    EXPECT_FLOAT_EQ(rows[0].c.r, 1.0f);
    // Colour digits are read in pairs as red, green, blue, alpha: in #FF800040 green is 0x80, or
    // 128, and alpha is 0x40, or 64.
    EXPECT_FLOAT_EQ(rows[0].c.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(rows[0].c.a, 64 / 255.0f);
    // An unreadable list element becomes 0 and keeps its place, so the later elements do not
    // shift.
    EXPECT_EQ(rows[0].list, (std::vector<int>{1, 0, 3}));

    EXPECT_EQ(rows[1].s, "");
    EXPECT_FALSE(rows[1].b);  // case-sensitive
    EXPECT_EQ(rows[1].i, 7);
    EXPECT_EQ(rows[1].f, 0);
    EXPECT_EQ(rows[1].big, 0);
    EXPECT_EQ(rows[1].c, engine::Color::black());
    EXPECT_TRUE(rows[1].list.empty());

    // A scalar that fails to convert keeps the field's default of -1, where an empty value in the
    // record above gave 0.
    EXPECT_EQ(rows[2].i, -1);
    EXPECT_EQ(rows[2].f, -1);
    EXPECT_EQ(rows[2].big, -1);
    EXPECT_EQ(rows[2].dec, -1);
    for (const char* field :
         {"Field:i Line:4 Val:4.5", "Field:f Line:4 Val:abc", "Field:big Line:4 Val:1e400",
          "Field:dec Line:4 Val:nan", "Field:c Line:4 Val:#GG000000"}) {
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, field)) << field;
    }
}

TEST_F(CsvTest, AnIntegerTakesOneSignAtMost) {
    auto rows = CSV::Parse<AllTypes>(
        "i,list\n"
        "+-5,\"+-1,-2,+3,--4,++5\"\n"
        "-+5,\n"
        "--5,\n",
        0);
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) EXPECT_EQ(row.i, -1);
    // Of +-1, -2, +3, --4 and ++5 only the second and third have a single sign; the others become
    // 0 within the list.
    EXPECT_EQ(rows[0].list, (std::vector<int>{0, -2, 3, 0, 0}));
    for (const char* line :
         {"Field:i Line:2 Val:+-5", "Field:i Line:3 Val:-+5", "Field:i Line:4 Val:--5"})
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, line)) << line;
}

// A blank line still counts as a record, so the result holds two rows with the first at its
// defaults. Text without a header line gives no rows and one error naming the type.
TEST_F(CsvTest, BlankLineYieldsADefaultRecordAndNoHeaderLogs) {
    auto rows = CSV::Parse<TbShape>("ID,Diff\n\n4,2\n", 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ID, 0);
    EXPECT_EQ(rows[1].ID, 4);
    EXPECT_TRUE(CSV::Parse<TbShape>("", 0).empty());
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "Csv Parse Error. Type:CsvData.TbShape"));
}

}  // namespace
