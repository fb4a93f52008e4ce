#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <thread>

#include "app/tilevo-sim/PlotBins.h"

namespace Tile::SimApp {

// The run's plots as PNG bytes, 900 x 560, each titled with what it shows and the run's title:
// the score histogram, the games by drops and score (a colour per cell on a log scale, blank
// for none) and the band shares by score (stacked bars, one per score bucket).
inline constexpr int kPlotWidth = 900;
inline constexpr int kPlotHeight = 560;
std::string ScoreHistogramPng(const PlotBins& bins, const std::string& title);
std::string DropsVsScorePng(const PlotBins& bins, const std::string& title);
std::string BandVsScorePng(const PlotBins& bins, const std::string& title);

// Draws score_histogram.png, drops_vs_score.png and band_vs_score.png into a folder, each on a
// thread of its own. Made before the games, it loads the fonts on a thread while they play.
class PlotDrawing {
public:
    PlotDrawing();
    ~PlotDrawing() = default;  // the threads join
    PlotDrawing(const PlotDrawing&) = delete;
    PlotDrawing& operator=(const PlotDrawing&) = delete;

    // Once.
    void Start(const std::filesystem::path& dir, const std::string& title, PlotBins bins);
    // Waits for the plots: the first error, naming its file, else empty.
    std::string Finish();

    static constexpr size_t kPlots = 3;

private:
    PlotBins _bins;  // what the threads draw
    std::jthread _fonts;
    std::array<std::jthread, kPlots> _threads;
    std::array<std::string, kPlots> _errors;
};

}  // namespace Tile::SimApp
