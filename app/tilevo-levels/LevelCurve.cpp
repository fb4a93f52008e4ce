#include "app/tilevo-levels/LevelCurve.h"

#include <algorithm>
#include <cmath>

namespace LevelTool {

namespace {

constexpr int kChapterLength = 10;
constexpr double kChapterStart = 0.95;

// Two decimals are all a designer reads, and all 400 games can tell apart.
double Rounded(double v) {
    return std::round(v * 100) / 100;
}

}  // namespace

std::vector<double> JourneyCurve(int count, float difficulty) {
    std::vector<double> curve;
    if (count <= 0) return curve;
    const int chapters = std::max(1, (count + kChapterLength / 2) / kChapterLength);
    const double place = std::clamp(static_cast<double>(difficulty), 0.0, 1.0);
    int level = 0;
    for (int c = 0; c < chapters; ++c) {
        // Chapters share the levels as evenly as they can; the later ones take the rest.
        const int length = count / chapters + (c >= chapters - count % chapters ? 1 : 0);
        const double along = chapters > 1 ? static_cast<double>(c) / (chapters - 1) : 0;
        const double floor = 0.62 - 0.07 * along - 0.05 * place;
        // The journey's first levels teach: the opening chapter starts higher and gentler.
        const double start = c == 0 ? 0.98 : kChapterStart;
        for (int i = 0; i < length; ++i, ++level) {
            const double t = length > 1 ? static_cast<double>(i) / (length - 1) : 1;
            // Slow at first, steep towards the chapter's last level.
            double v = start - (start - floor) * std::pow(t, 1.6);
            if (level >= kCurveOpening) v = std::min(v, kCurveCeiling);
            curve.push_back(std::clamp(Rounded(v), kCurveFloor, 1.0));
        }
    }
    return curve;
}

}  // namespace LevelTool
