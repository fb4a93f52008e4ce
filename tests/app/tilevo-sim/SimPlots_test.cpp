#include "app/tilevo-sim/SimPlots.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tests/app/support/PngPixels.h"

namespace {

using namespace Tile::SimApp;
using Tile::Testing::Picture;

bool Near(uint32_t pixel, uint32_t want, int tolerance = 3) {
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((pixel >> shift) & 0xff) -
                     static_cast<int>((want >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

Picture Decoded(const std::string& png) {
    const auto picture = Tile::Testing::DecodePng(png);
    EXPECT_TRUE(picture) << "not a PNG";
    if (!picture) return {};
    EXPECT_EQ(picture->width, kPlotWidth);
    EXPECT_EQ(picture->height, kPlotHeight);
    return *picture;
}

// The plot area, found as a reader finds it: the longest black line across the picture is the
// frame's top or bottom, and rows of the same line the other.
struct Frame {
    int left = 0, right = 0, top = 0, bottom = 0;
    // A data point's pixel on axes from (x0, y0) at the bottom left to (x1, y1) at the top right.
    int X(double x, double x0, double x1) const {
        return left + static_cast<int>((x - x0) / (x1 - x0) * (right - left));
    }
    int Y(double y, double y0, double y1) const {
        return bottom - static_cast<int>((y - y0) / (y1 - y0) * (bottom - top));
    }
};

Frame FindFrame(const Picture& p) {
    Frame f;
    int longest = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0, run = 0; x < p.width; ++x) {
            run = p.At(x, y) == 0 ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                f = {x - run + 1, x, y, y};
            } else if (run == longest && run > 0) {
                f.bottom = y;
            }
        }
    EXPECT_GT(longest, p.width / 2) << "no frame";
    return f;
}

// Bars at the bins' middles, as high as their games on an axis from 0 to the most.
TEST(SimPlotsTest, TheHistogramsBarsStandOnTheirBins) {
    PlotBins bins;
    bins.games = 12;
    bins.scores = {100, {0, 8, 0, 4}};  // axis 0 to 400 by 50, games 0 to 8
    const Picture p = Decoded(ScoreHistogramPng(bins, "fixture"));
    const Frame f = FindFrame(p);
    constexpr uint32_t kBar = 0x6297e0;  // the blue at 80 % over white
    for (const auto& [middle, games] : {std::pair{150.0, 8.0}, std::pair{350.0, 4.0}}) {
        SCOPED_TRACE(middle);
        const int x = f.X(middle, 0, 400);
        EXPECT_TRUE(Near(p.At(x, f.Y(games / 2, 0, 8)), kBar));
        EXPECT_TRUE(Near(p.At(x, f.Y(games - 0.3, 0, 8)), kBar)) << "up to its games";
        EXPECT_FALSE(Near(p.At(x, f.Y(games + 0.3, 0, 8)), kBar)) << "and no higher";
        // 90 % of the bin wide, about its middle.
        for (const double side : {-1.0, 1.0}) {
            EXPECT_TRUE(Near(p.At(f.X(middle + side * 42, 0, 400), f.Y(1, 0, 8)), kBar));
            EXPECT_FALSE(Near(p.At(f.X(middle + side * 48, 0, 400), f.Y(1, 0, 8)), kBar));
        }
    }
    for (const double empty : {50.0, 250.0})
        EXPECT_FALSE(Near(p.At(f.X(empty, 0, 400), f.Y(1, 0, 8)), kBar)) << empty;
}

// Each cell where games fell is coloured from light (one game) to dark (the most), the cells
// with none left blank.
TEST(SimPlotsTest, TheGridsCellsShadeByTheirGames) {
    PlotBins bins;
    bins.games = 111;
    // Columns of 10 drops, rows of 100 points: axes 0 to 20 by 5 and 0 to 200 by 50.
    bins.dropsScores = {10, 100, 2, 2, {1, 10, 0, 100}};
    const Picture p = Decoded(DropsVsScorePng(bins, "fixture"));
    const Frame f = FindFrame(p);
    auto cell = [&](double drops, double score) {
        return p.At(f.X(drops, 0, 20), f.Y(score, 0, 200));
    };
    EXPECT_TRUE(Near(cell(3, 33), 0xc6dbef)) << "one game: the lightest";
    EXPECT_TRUE(Near(cell(3, 133), 0x3b7dd8)) << "10 of at most 100: halfway on a log scale";
    EXPECT_TRUE(Near(cell(13, 133), 0x08306b)) << "the most: the darkest";
    EXPECT_EQ(cell(13, 33), 0xffffffu);
}

// Bars stack each band's share from the bottom, in band order, and the key names every band.
TEST(SimPlotsTest, BandBarsStackTheShares) {
    PlotBins bins;
    bins.games = 1;
    bins.bands.buckets = {
        {0, {1, 0, 0, 0, 0}}, {250, {0.5, 0.5, 0, 0, 0}}, {500, {0, 0, 0, 0.25, 0.75}}};
    const Picture p = Decoded(BandVsScorePng(bins, "fixture"));
    const Frame f = FindFrame(p);
    // Bars at 0, 1 and 2 on an axis from -0.6 to 2.6.
    auto at = [&](double bar, double share) { return p.At(f.X(bar, -0.6, 2.6), f.Y(share, 0, 1)); };
    constexpr uint32_t kBand[] = {0x9400d3, 0x009e73, 0x56b4e9, 0xe69f00, 0xf0e442};
    EXPECT_TRUE(Near(at(0, 0.5), kBand[0]));
    EXPECT_TRUE(Near(at(1, 0.3), kBand[0]));
    EXPECT_TRUE(Near(at(1, 0.7), kBand[1]));
    EXPECT_TRUE(Near(at(2, 0.1), kBand[3]));
    EXPECT_TRUE(Near(at(2, 0.5), kBand[4]));
    EXPECT_EQ(at(0.5, 0.5), 0xffffffu) << "a gap between bars";
    for (uint32_t colour : kBand) {
        bool inKey = false;
        for (int y = f.top; y < f.bottom && !inKey; ++y)
            for (int x = f.right + 2; x < p.width && !inKey; ++x) inKey = Near(p.At(x, y), colour);
        EXPECT_TRUE(inKey) << std::hex << colour;
    }
}

class PlotDrawingTest : public ::testing::Test {
protected:
    PlotDrawingTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("tilevo-plots-test-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
    }
    ~PlotDrawingTest() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(PlotDrawingTest, WritesTheThreePlots) {
    PlotBins bins;
    bins.games = 3;
    bins.scores = {10, {1, 2}};
    bins.dropsScores = {1, 10, 1, 2, {1, 2}};
    bins.bands.buckets = {{0, {1, 0, 0, 0, 0}}};
    PlotDrawing drawing;
    drawing.Start(dir_, "three games", bins);
    EXPECT_EQ(drawing.Finish(), "");
    for (const char* name : {"score_histogram.png", "drops_vs_score.png", "band_vs_score.png"}) {
        std::ifstream file(dir_ / name, std::ios::binary);
        Decoded(std::string(std::istreambuf_iterator<char>(file), {}));
    }
}

TEST_F(PlotDrawingTest, AFolderThatCannotTakeThePlotsIsReportedByFile) {
    PlotDrawing drawing;
    drawing.Start(dir_ / "missing", "t", PlotBins{});
    const std::string error = drawing.Finish();
    EXPECT_NE(error.find((dir_ / "missing" / "score_histogram.png").string()), std::string::npos)
        << error;
}

}  // namespace
