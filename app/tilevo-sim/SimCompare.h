#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/tilevo-sim/SimRun.h"

namespace Tile::SimApp {

// A figure's mean in two runs of the same seeds, and the paired difference A - B with its 95 %
// confidence interval (the normal approximation: mean difference +- 1.96 standard errors).
struct PairedDifference {
    double meanA = 0;
    double meanB = 0;
    double difference = 0;
    double low = 0;
    double high = 0;
};

// Game i of a is paired with game i of b; both have the same games.
PairedDifference Paired(const std::vector<GameValues>& a, const std::vector<GameValues>& b,
                        size_t figure);

// compare.csv: one row per figure (figure,a,b,difference,ci_low,ci_high).
std::string CompareCsv(const std::vector<GameValues>& a, const std::vector<GameValues>& b);
// compare.md: the same as a markdown table.
std::string CompareMarkdown(const std::vector<GameValues>& a, const std::vector<GameValues>& b);
// The same as aligned text for the terminal, with the runs' labels.
std::string CompareText(const std::string& labelA, const std::string& labelB,
                        const std::vector<GameValues>& a, const std::vector<GameValues>& b);

}  // namespace Tile::SimApp
