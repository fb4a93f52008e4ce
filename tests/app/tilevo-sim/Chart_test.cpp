#include "app/tilevo-sim/Chart.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/app/support/PngPixels.h"

namespace {

using namespace Tile::SimApp;

TEST(ChartTest, AxesWidenToRoundSteps) {
    struct Case {
        double low, high;
        AxisScale want;
    };
    const Case cases[] = {
        {0, 1565, {0, 1600, 200}},     // a histogram's highest bar
        {0, 29500, {0, 30000, 5000}},  // scores
        {0, 250, {0, 250, 50}},        // a bound on a tick stays
        {0, 1, {0, 1, 0.2}},           // shares
        {0, 7, {0, 7, 1}},             // few games
        {-3, 12, {-4, 12, 2}},         // below zero
        {5, 5, {5, 6, 0.2}},           // one value: a unit around it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
        const AxisScale s = RoundScale(c.low, c.high);
        EXPECT_DOUBLE_EQ(s.low, c.want.low);
        EXPECT_DOUBLE_EQ(s.high, c.want.high);
        EXPECT_DOUBLE_EQ(s.step, c.want.step);
    }
    const std::vector<double> ticks = TickValues({0, 1, 0.2});
    ASSERT_EQ(ticks.size(), 6u) << "no tick lost to rounding at the end";
    EXPECT_DOUBLE_EQ(ticks.back(), 1);
}

TEST(ChartTest, TickTextIsShort) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},         {-0.0, "0"},  {30000, "30000"}, {1e6, "1000000"},
        {0.2 * 3, "0.6"}, {2.5, "2.5"}, {-750, "-750"},   {1e-13, "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(TickText(value), text) << value;
}

// A box in data coordinates covers the pixels the chart maps them to, outlined in black, and
// stops at the frame when it reaches past the axes.
TEST(ChartTest, BoxesLandWhereTheAxesPutThem) {
    Chart chart({.width = 300,
                 .height = 200,
                 .title = "t",
                 .x = {0, 10, 5},
                 .y = {0, 100, 50},
                 .rightMargin = 20});
    const Rgb red = Hex(0xff0000);
    const Rgb green = Hex(0x00ff00);
    chart.Box(2, 20, 4, 60, red, true);
    chart.Box(8, 50, 12, 150, green, false);  // past the right and the top
    const double left = chart.X(2), right = chart.X(4), top = chart.Y(60), bottom = chart.Y(20);
    const double frameRight = chart.Right(), frameTop = chart.Top();
    const auto picture = Tile::Testing::DecodePng(chart.Png());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 300);
    EXPECT_EQ(picture->height, 200);
    auto at = [&](double x, double y) {
        return picture->At(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    };
    EXPECT_EQ(at((left + right) / 2, (top + bottom) / 2), 0xff0000u);
    EXPECT_EQ(at(left + 0.5, (top + bottom) / 2), 0x000000u) << "outlined";
    EXPECT_EQ(at(left - 3, (top + bottom) / 2), 0xffffffu);
    EXPECT_EQ(at((left + right) / 2, top - 3), 0xffffffu);
    EXPECT_EQ(at((left + right) / 2, bottom + 3), 0xffffffu);
    // The clipped box fills up to the frame and nothing beyond it.
    EXPECT_EQ(at(frameRight - 3, frameTop + 3), 0x00ff00u);
    EXPECT_EQ(at(frameRight + 3, frameTop + 3), 0xffffffu);
    EXPECT_EQ(at(frameRight - 3, frameTop - 3), 0xffffffu);
}

}  // namespace
