/*
 * Checks an offer generator that picks three shapes from pools chosen by score band. The rule
 * sorts the shape table into grade pools when it is constructed, so a test sets the table first.
 * Expected offers come from a second generator, twin, which repeats the rule's draws one by one.
 * The two stay in step only if the test draws in the same order and equally often.
 */
#include <gtest/gtest.h>

#include <climits>

#include "src/logic/RandomRuleNew.h"
#include "tests/src/logic/support/RuleFixture.h"

namespace Tile::Logic {
namespace {

class RandomRuleNewTest : public RuleFixture {
protected:
    void SetUp() override {
        RuleFixture::SetUp();
        // Each row is an id and its grade. The grades are interleaved and 20 stands before 17, so
        // a pool sorted by id would not pass for one in table order.
        grades.rows = {{20, 2}, {2, 1}, {35, 3}, {3, 1}, {17, 2}, {36, 3}, {4, 1}};
        model.UpdateData(board);
    }
    int Draw(const std::vector<int>& pool) {
        return pool[twin.Range(0, static_cast<int>(pool.size()))];
    }
    // Must draw over the full integer range and then reduce; drawing from 0..99 directly would
    // give other numbers than the rule's.
    int Percent() { return twin.Range(0, INT_MAX) % 100; }
};

TEST_F(RandomRuleNewTest, GradePoolsKeepTableOrder) {
    RandomRuleNew rule(random, model, Inputs());
    EXPECT_EQ(rule.normal(1), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(rule.normal(2), (std::vector<int>{20, 17}));
    EXPECT_EQ(rule.normal(3), (std::vector<int>{35, 36}));
}

TEST_F(RandomRuleNewTest, MissingGradesAndUnknownIdsFallBack) {
    // 77 is no shape, so grade 2 ends up empty and falls back to the normal pool, as does grade 3,
    // which has no row. The row with grade 0 joins none of the three pools.
    grades.rows = {{2, 1}, {77, 2}, {5, 0}};
    RandomRuleNew rule(random, model, Inputs());
    EXPECT_EQ(rule.normal(1), (std::vector<int>{2}));
    EXPECT_EQ(rule.normal(2), ShapeDatas::RandomNormal);
    EXPECT_EQ(rule.normal(3), ShapeDatas::RandomNormal);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Shape table id 77 is not a shape"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "No shape of grade 2"));
}

TEST_F(RandomRuleNewTest, BandsDrawFromTheirGrades) {
    RandomRuleNew rule(random, model, Inputs());
    const auto& n1 = rule.normal(1);
    const auto& n2 = rule.normal(2);
    const auto& n3 = rule.normal(3);
    for (int round = 0; round < 40; ++round) {
        // B2 on an empty board.
        std::vector<int> offer = rule.RandomShape(2500, 0);
        std::vector<int> expected;
        int r = Percent();
        if (r < 10) {
            // Elements of a braced list are evaluated from left to right, so the grade 1 draw is
            // sure to come first.
            expected = {Draw(n1), Draw(n2)};
        } else if (r < 40) {
            expected = {Draw(n2)};
        }
        while (expected.size() < 3) expected.push_back(Draw(n3));
        EXPECT_EQ(offer, expected) << "B2 r " << r;
        // B3.
        offer = rule.RandomShape(3500, 0);
        expected.clear();
        r = Percent();
        if (r < 10) {
            expected = {Draw(n1), Draw(n2)};
        } else if (r < 30) {
            expected = {Draw(n2)};
        }
        while (expected.size() < 3) expected.push_back(Draw(ShapeDatas::RandomComplex));
        EXPECT_EQ(offer, expected) << "B3 r " << r;
        // B0 and B1 with no line to complete.
        offer = rule.RandomShape(0, 0);
        expected.clear();
        r = Percent();
        if (r < 10) {
            expected = {Draw(n3), Draw(n2)};
        } else if (r < 30) {
            expected = {Draw(n2)};
        }
        while (expected.size() < 3) expected.push_back(Draw(n1));
        EXPECT_EQ(offer, expected) << "B0 r " << r;
        offer = rule.RandomShape(1500, 0);
        expected.clear();
        r = Percent();
        // In this band the mixed share is 20 and the single one only 10, so r 15 gives grades 3,
        // 1, 2 and r 25 gives 1, 2, 2.
        if (r < 20) {
            expected = {Draw(n3), Draw(n1)};
        } else if (r < 30) {
            expected = {Draw(n1)};
        }
        while (expected.size() < 3) expected.push_back(Draw(n2));
        EXPECT_EQ(offer, expected) << "B1 r " << r;
    }
}

TEST_F(RandomRuleNewTest, TopBandAndAreaLog) {
    engine::Log::SetDebugEnabled(true);
    RandomRuleNew rule(random, model, Inputs());
    // A skip count of 1 makes the first top-band offer pass over the dead-shape step and draw
    // three normal shapes. That uses the count up, so the second offer takes the step.
    RandomRule_Base::_ignoreDeadNum = 1;
    std::vector<int> offer = rule.RandomShape(4000, 0);
    EXPECT_TRUE(log->Contains("IgoneDeadNum:1"));
    EXPECT_TRUE(log->Contains("EmptyArea. Pos:(0, 0) Size:8,8"));
    const int a = Draw(ShapeDatas::RandomNormal);
    const int b = Draw(ShapeDatas::RandomNormal);
    const int c = Draw(ShapeDatas::RandomNormal);
    EXPECT_EQ(offer, (std::vector<int>{a, b, c}));
    // Then the dead-shape step: on the empty board everything fits, so three fitting pops.
    offer = rule.RandomShape(4000, 0);
    ASSERT_EQ(offer.size(), 3u);
    // This step does not follow the twin's simple draws, so only the id range is checked.
    for (int id : offer) EXPECT_TRUE(id >= 2 && id <= 42) << id;
}

TEST_F(RandomRuleNewTest, LowBandCompletesALine) {
    // The bottom row lacks x 5..7, exactly the three cells of shape 4, so the first id is fixed;
    // for the other two only the count is checked.
    Load(Fixtures::BoardFromRows({"........", "........", "........", "........", "........",
                                  "........", "........", "#####..."}));
    RandomRuleNew rule(random, model, Inputs());
    const std::vector<int> offer = rule.RandomShape(0, 0);
    EXPECT_EQ(offer.front(), 4);
    EXPECT_EQ(offer.size(), 3u);
}

}  // namespace
}  // namespace Tile::Logic
