#pragma once

#include <vector>

namespace LevelTool {

// The regular player's intended win rate along a journey: chapters of about ten levels, each
// opening near 0.95 and falling to a hard last level, whose floor sinks slowly along the
// journey and with the journey's place (difficulty 0 for the first journey, 1 for the last).
std::vector<double> JourneyCurve(int count, float difficulty);

// The bounds every curve keeps: no wall below kCurveFloor, and after the first kCurveOpening
// levels no filler above kCurveCeiling.
inline constexpr double kCurveFloor = 0.35;
inline constexpr double kCurveCeiling = 0.98;
inline constexpr int kCurveOpening = 5;

}  // namespace LevelTool
