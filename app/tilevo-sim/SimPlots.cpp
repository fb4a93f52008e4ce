/*
 * Draws the three plots of a run as PNGs, each on its own thread. The drawing functions only read
 * the PlotBins and return the image bytes; PlotDrawing writes these to files. Its calls have an
 * order: the constructor begins loading fonts, Start stores the bins and launches the threads, and
 * Finish joins them before it looks at their errors. The threads share the stored bins without a
 * lock because nothing changes them during the drawing, and each thread has an error slot of its
 * own.
 */
#include "app/tilevo-sim/SimPlots.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/tilevo-sim/Chart.h"
#include "engine/platform/AtomicFile.h"

namespace Tile::SimApp {

namespace {

// This blue, and the cell palette below, repeat the colours in SimOutput.cpp's gnuplot scripts.
// Changing them in one place makes a plot redrawn from plots.gp look different.
constexpr Rgb kBlue = Hex(0x3b7dd8);
// The bands' colours, distinct for readers with the common colour-vision deficiencies.
constexpr std::array<Rgb, Sim::kBands> kBandColours = {Hex(0x9400d3), Hex(0x009e73), Hex(0x56b4e9),
                                                       Hex(0xe69f00), Hex(0xf0e442)};
// The drops-score cells from few games to many.
constexpr std::array<Rgb, 3> kCellPalette = {Hex(0xc6dbef), Hex(0x3b7dd8), Hex(0x08306b)};

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The palette at t from 0 to 1.
Rgb CellColour(double t) {
    t = std::clamp(t, 0.0, 1.0) * static_cast<double>(kCellPalette.size() - 1);
    // With three colours t now runs from 0 to 2: an input of 0.75 becomes 1.5, halfway between the
    // second and third colour. The cap on k matters at the top, where 2.0 would otherwise read
    // past the palette; it gives k = 1 with weight 1, the last colour.
    const size_t k = std::min(static_cast<size_t>(t), kCellPalette.size() - 2);
    return Mix(kCellPalette[k], kCellPalette[k + 1], t - static_cast<double>(k));
}

}  // namespace

std::string ScoreHistogramPng(const PlotBins& bins, const std::string& title) {
    const ScoreHistogram& h = bins.scores;
    int64_t most = 0;
    for (int64_t n : h.games) most = std::max(most, n);
    // The y scale covers at least 0 to 1, so a histogram without games does not get a range of
    // zero height.
    Chart chart({.title = "Scores: " + title,
                 .xLabel = "score",
                 .yLabel = "games",
                 .x = RoundScale(0, h.width * static_cast<double>(h.games.size())),
                 .y = RoundScale(0, static_cast<double>(std::max<int64_t>(most, 1)))});
    // The bars' blue at 80 % over the white.
    const Rgb fill = Mix(kBlue, Hex(0xffffff), 0.2);
    // A bar fills 90 % of its bin: with a width of 100 and the middle at 150 it runs from 105 to
    // 195. Empty bins get no box.
    for (size_t k = 0; k < h.games.size(); ++k)
        if (h.games[k] > 0)
            chart.Box(h.Middle(k) - 0.45 * h.width, 0, h.Middle(k) + 0.45 * h.width,
                      static_cast<double>(h.games[k]), fill, true);
    return chart.Png();
}

std::string DropsVsScorePng(const PlotBins& bins, const std::string& title) {
    const DropsScoreGrid& g = bins.dropsScores;
    // Starts at 1, not 0, so that the logarithm below is 0 and not minus infinity when the grid is
    // empty.
    int64_t most = 1;
    for (int64_t n : g.games) most = std::max(most, n);
    Chart chart({.title = "Drops against score: " + title,
                 .xLabel = "drops",
                 .yLabel = "score",
                 .x = RoundScale(0, g.dropWidth * static_cast<double>(g.columns)),
                 .y = RoundScale(0, g.scoreWidth * static_cast<double>(g.rows)),
                 .rightMargin = 190});
    // A cell's games on a log scale from 1 to the most in a cell.
    const double logMost = std::log(static_cast<double>(most));
    // With a most of 1000, 1 game gives 0, 10 games a third and 1000 games 1. If no cell has more
    // than one game logMost is 0, and every filled cell takes the palette's first colour instead
    // of dividing by zero.
    auto shade = [&](double games) { return logMost > 0 ? std::log(games) / logMost : 0.0; };
    for (size_t c = 0; c < g.columns; ++c)
        for (size_t r = 0; r < g.rows; ++r)
            if (const int64_t n = g.At(c, r); n > 0)
                chart.Box(g.dropWidth * static_cast<double>(c),
                          g.scoreWidth * static_cast<double>(r),
                          g.dropWidth * static_cast<double>(c + 1),
                          g.scoreWidth * static_cast<double>(r + 1),
                          CellColour(shade(static_cast<double>(n))), false);

    // The colour box beside the plot, its ticks at the powers of ten (labelled) and their
    // multiples between.
    const double left = chart.Right() + 14;
    const double right = left + 32;
    cairo_t* cr = chart.Context();
    // The ramp runs from bottom to top because y grows downwards, which puts few games at the
    // bottom. Its stops at 0, 0.5 and 1 match the even steps of CellColour, so the box shows the
    // same colour for a count as the cells do.
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, chart.Bottom(), 0, chart.Top());
    for (size_t k = 0; k < kCellPalette.size(); ++k)
        cairo_pattern_add_color_stop_rgb(ramp, static_cast<double>(k) / (kCellPalette.size() - 1),
                                         kCellPalette[k].r, kCellPalette[k].g, kCellPalette[k].b);
    cairo_rectangle(cr, left, chart.Top(), right - left, chart.Bottom() - chart.Top());
    cairo_set_source(cr, ramp);
    cairo_fill(cr);
    // Drops only this function's reference; cairo holds its own for as long as the pattern is the
    // source.
    cairo_pattern_destroy(ramp);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    // The half pixel centres the 1 wide line on a row of pixels, which keeps it sharp. The frame
    // and the ticks gather in one path for the single cairo_stroke below, so the Text calls in
    // between must leave that path alone.
    cairo_rectangle(cr, left + 0.5, chart.Top() + 0.5, right - left - 1,
                    chart.Bottom() - chart.Top() - 1);
    auto level = [&](double games) {
        return std::round(chart.Bottom() - shade(games) * (chart.Bottom() - chart.Top())) + 0.5;
    };
    // For a most of 250 the decades are 1, 10 and 100, with ticks at 1 to 9, 10 to 90, 100 and
    // 200; 300 is past the end. Only the decades get a long tick and a label.
    for (double decade = 1; decade <= static_cast<double>(most); decade *= 10) {
        for (int m = 1; m < 10 && decade * m <= static_cast<double>(most); ++m) {
            const double length = m == 1 ? Chart::kTick : Chart::kTick / 2;
            cairo_move_to(cr, left, level(decade * m));
            cairo_line_to(cr, left + length, level(decade * m));
            cairo_move_to(cr, right, level(decade * m));
            cairo_line_to(cr, right - length, level(decade * m));
        }
        chart.Text(right + 10, level(decade) + 5, TickText(decade));
    }
    cairo_stroke(cr);
    chart.Text(right + 55, (chart.Top() + chart.Bottom()) / 2, "games", 0.5, 90);
    return chart.Png();
}

std::string BandVsScorePng(const PlotBins& bins, const std::string& title) {
    const std::vector<BandShares::Bucket>& buckets = bins.bands.buckets;
    const double bars = static_cast<double>(buckets.size());
    // Bars stand at 0, 1, 2 and so on, whatever their scores. Five bars reach from -0.45 to 4.45
    // in a range of -0.6 to 4.6, and without buckets the range is still -0.6 to 0.6. The ticks are
    // placed by hand below, since their labels are the buckets' scores.
    Chart chart({.title = "Offer band against score: " + title,
                 .xLabel = "score when the offer is made",
                 .yLabel = "share of offers",
                 .x = {-0.6, std::max(bars, 1.0) - 0.4, 1},
                 .y = {0, 1, 0.2},
                 .rightMargin = 145,
                 .bottomMargin = 80,
                 .xTicks = false});
    for (size_t i = 0; i < buckets.size(); ++i) {
        const double x = static_cast<double>(i);
        // The top of the stack so far: shares of 0.2, 0.5 and 0.3 give boxes from 0 to 0.2, 0.2 to
        // 0.7 and 0.7 to 1.
        double below = 0;
        for (size_t b = 0; b < Sim::kBands; ++b) {
            const double share = buckets[i].shares[b];
            if (share > 0)
                chart.Box(x - 0.45, below, x + 0.45, below + share, kBandColours[b], true);
            below += share;
        }
        chart.XTick(x);
        // The last argument is 8 points in pixels at 96 to the inch, about 10.7.
        chart.Text(std::round(chart.X(x)) + 2, chart.Bottom() + 12,
                   std::to_string(buckets[i].score), 0, -60, 8 * 96 / 72.0);
    }
    // The key, right of the plot.
    for (size_t b = 0; b < Sim::kBands; ++b) {
        // The key lists band 0 at the top, while the bars have it at the bottom.
        const double y = chart.Top() + 10 + 18 * static_cast<double>(b);
        chart.Text(chart.Right() + 75, y + 5, fmt::format("band {0}", b), 1);
        chart.Rect(chart.Right() + 82, y - 5, chart.Right() + 126, y + 5, kBandColours[b], true);
    }
    return chart.Png();
}

// Neither Start nor Finish joins the font thread, so it may still be running when the drawing
// threads start.
PlotDrawing::PlotDrawing() : _fonts(Chart::LoadFonts) {}

void PlotDrawing::Start(const std::filesystem::path& dir, const std::string& title, PlotBins bins) {
    // Has to come before the threads start, as they read _bins through this.
    _bins = std::move(bins);
    using Draw = std::string (*)(const PlotBins&, const std::string&);
    const std::array<std::pair<const char*, Draw>, kPlots> plots = {
        {{"score_histogram.png", ScoreHistogramPng},
         {"drops_vs_score.png", DropsVsScorePng},
         {"band_vs_score.png", BandVsScorePng}}};
    // Each thread gets its own copy of the file path and title, so the caller's strings may go
    // once Start returns.
    for (size_t k = 0; k < kPlots; ++k)
        _threads[k] =
            std::jthread([this, k, file = dir / plots[k].first, draw = plots[k].second, title] {
                std::string error;
                // An exception that left the thread's function would end the program through
                // std::terminate, so it becomes this plot's error text.
                try {
                    if (!engine::AtomicFile::Write(file, draw(_bins, title), &error))
                        _errors[k] = fmt::format("cannot write {0}: {1}", file.string(), error);
                } catch (const std::exception& e) {
                    _errors[k] = fmt::format("{0}: {1}", file.string(), e.what());
                }
            });
}

std::string PlotDrawing::Finish() {
    // Threads that were never started or are already joined are skipped. All are joined before the
    // first error is read, and of several errors the one earliest in Start's list is returned.
    for (std::jthread& t : _threads)
        if (t.joinable()) t.join();
    for (const std::string& error : _errors)
        if (!error.empty()) return error;
    return {};
}

}  // namespace Tile::SimApp
