/*
 * Compares two runs game by game and prints the result in three forms. Paired computes one
 * figure's means, difference and interval; Rows calls it for each compared figure and puts the
 * numbers through a format string. CSV, markdown and terminal text differ only in their heading
 * and that string, so they agree up to rounding.
 */
#include "app/tilevo-sim/SimCompare.h"

#include <cmath>
#include <sstream>

#include <fmt/format.h>

namespace Tile::SimApp {

PairedDifference Paired(const std::vector<GameValues>& a, const std::vector<GameValues>& b,
                        size_t figure) {
    PairedDifference d;
    // Games beyond the shorter run are ignored, and an empty run leaves all the fields at zero.
    const size_t n = std::min(a.size(), b.size());
    if (n == 0) return d;
    double sumA = 0;
    double sumB = 0;
    for (size_t i = 0; i < n; ++i) {
        sumA += a[i][figure];
        sumB += b[i][figure];
    }
    const double count = static_cast<double>(n);
    d.meanA = sumA / count;
    d.meanB = sumB / count;
    d.difference = d.meanA - d.meanB;
    double spread = 0;
    for (size_t i = 0; i < n; ++i) {
        // The spread is that of the per-game differences, not of either run. With a = 10, 14 and b
        // = 8, 8 the differences are 2 and 6, their mean 4, the spread 4 + 4 = 8, sd 2.83 and half
        // 3.92, so the interval runs from 0.08 to 7.92.
        const double deviation =
            static_cast<double>(a[i][figure]) - static_cast<double>(b[i][figure]) - d.difference;
        spread += deviation * deviation;
    }
    // One game gives no spread to estimate and would divide by zero; the interval then shrinks to
    // the difference itself.
    const double sd = n > 1 ? std::sqrt(spread / (count - 1)) : 0.0;
    const double half = 1.959964 * sd / std::sqrt(count);
    d.low = d.difference - half;
    d.high = d.difference + half;
    return d;
}

namespace {

// A row per figure in the given form: its name, the means, the difference and the interval.
std::string Rows(const std::vector<GameValues>& a, const std::vector<GameValues>& b,
                 const char* form) {
    std::string rows;
    const std::vector<std::string> names = ComparedFigureNames();
    // The position of a name is also the index into GameValues, so both must keep the same order.
    for (size_t f = 0; f < names.size(); ++f) {
        const PairedDifference d = Paired(a, b, f);
        // fmt::runtime is needed because form is not a compile-time constant; a malformed form
        // therefore throws here instead of failing the build.
        rows += fmt::format(fmt::runtime(form), names[f], d.meanA, d.meanB, d.difference, d.low,
                            d.high);
    }
    return rows;
}

}  // namespace

std::string CompareCsv(const std::vector<GameValues>& a, const std::vector<GameValues>& b) {
    return "figure,a,b,difference,ci_low,ci_high\n" +
           Rows(a, b, "{0},{1:.4f},{2:.4f},{3:.4f},{4:.4f},{5:.4f}\n");
}

std::string CompareMarkdown(const std::vector<GameValues>& a, const std::vector<GameValues>& b) {
    return "| per game | A | B | A - B | 95 % interval |\n|---|---|---|---|---|\n" +
           Rows(a, b, "| {0} | {1:.2f} | {2:.2f} | {3:.2f} | {4:.2f} to {5:.2f} |\n");
}

std::string CompareText(const std::string& labelA, const std::string& labelB,
                        const std::vector<GameValues>& a, const std::vector<GameValues>& b) {
    std::ostringstream text;
    text << fmt::format("A: {0}\nB: {1}\n{2} games each, paired by seed; means per game\n", labelA,
                        labelB, std::min(a.size(), b.size()));
    text << fmt::format("{0:<20} {1:>12} {2:>12} {3:>12}  {4}\n", "figure", "A", "B", "A - B",
                        "95 % interval");
    return text.str() +
           Rows(a, b, "{0:<20} {1:>12.4f} {2:>12.4f} {3:>12.4f}  [{4:.4f}, {5:.4f}]\n");
}

}  // namespace Tile::SimApp
