/*
 * Plays journey levels with a simulated player and sets the measured win rates against each
 * level's curve. PlayAgainstCurves only measures and reports; TuneGroups searches for the target
 * that brings each level nearest to its curve. The search turns a TargetKnob, plays the level it
 * yields and remembers the rate. New targets are held back until every level of every group is
 * within tolerance, then go into both the authored JSON and the levels.
 */
#include "app/tilevo-levels/CurvePlay.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/tilevo-sim/JourneyRuns.h"

namespace LevelTool {

namespace {

using nlohmann::json;

Tile::Sim::RunOptions RunOptionsOf(const CurvePlayOptions& options) {
    Tile::Sim::RunOptions run;
    run.games = options.games;
    run.seed = options.seed;
    run.jobs = options.jobs;
    run.bot = options.bot;
    return run;
}

// One knob per level that makes it harder as it grows: the target score in tens, or the
// total of the item counts shared out in the drafted proportions.
class TargetKnob {
public:
    explicit TargetKnob(const Tile::LevelData& level) : _level(level) {
        for (const auto& c : level.Target.Collects) _drafted += c.Count;
        // Every item keeps a count of at least 1, so the lowest total is the number of kinds: two
        // kinds give a range of 2 to 300. Score levels run from 1 to 1000, that is 10 to 10000
        // points.
        if (Collect()) {
            _min = static_cast<int>(level.Target.Collects.size());
            _max = _min * kMaxItemCount;
        } else {
            _min = 1;
            _max = kMaxTargetScore / 10;
        }
    }
    bool Collect() const { return !_level.Target.Collects.empty(); }
    int Min() const { return _min; }
    int Max() const { return _max; }

    Tile::LevelData At(int k) const {
        Tile::LevelData level = _level;
        if (!Collect()) {
            level.Target.Score = 10 * k;
            return level;
        }
        // Drafted counts of 30 and 10 with k = 20 become 15 and 5. Because of rounding and the
        // clamp the counts need not add up to k. std::max avoids a division by zero when the
        // drafted counts are all 0.
        for (auto& c : level.Target.Collects) {
            const double share = static_cast<double>(c.Count) / std::max(_drafted, 1);
            c.Count = std::clamp(static_cast<int>(std::lround(share * k)), 1, kMaxItemCount);
        }
        return level;
    }

private:
    Tile::LevelData _level;
    int _drafted = 0;
    int _min = 1;
    int _max = 1;
};

std::string TargetText(const Tile::LevelData& level) {
    if (level.Target.Collects.empty()) return fmt::format("score {0}", level.Target.Score);
    std::vector<std::string> parts;
    for (const auto& c : level.Target.Collects)
        parts.push_back(fmt::format("{0}x{1}", c.Count, c.Id));
    return fmt::format("collect {0}", fmt::join(parts, " "));
}

struct Tuned {
    Tile::LevelData level;
    double rate = 0;
};

// The largest knob whose rate is still at or above the curve, and the one after it; the
// nearer of all that were played.
Tuned Tune(const Tile::Sim::SimRules& rules, const Tile::LevelData& level, int number, double curve,
           const Tile::Sim::RunOptions& run) {
    const TargetKnob knob(level);
    // Rates by knob, so that no knob is played twice and the final choice can look at all of them.
    std::map<int, double> played;
    auto rate = [&](int k) {
        const auto it = played.find(k);
        if (it != played.end()) return it->second;
        const double r =
            Tile::SimApp::LevelWinRate(rules, Tile::SimApp::SimLevelOf(knob.At(k)), number, run);
        played[k] = r;
        return r;
    };
    int lo = knob.Min();
    int hi = knob.Max();
    // The search relies on the win rate falling as the knob grows. If even the easiest knob is
    // below the curve, nothing harder is tried and that knob is the result.
    if (rate(lo) >= curve) {
        while (lo < hi) {
            // Rounds up so that lo = mid always moves on: with lo 4 and hi 5, rounding down would
            // give 4 again and the loop would not end.
            const int mid = lo + (hi - lo + 1) / 2;
            if (rate(mid) >= curve)
                lo = mid;
            else
                hi = mid - 1;
        }
        if (lo < knob.Max()) rate(lo + 1);
    }
    // lo has been played by now, so played[best] finds an entry and does not insert while the map
    // is being walked. On a tie the earlier choice stays.
    int best = lo;
    for (const auto& [k, r] : played)
        if (std::fabs(r - curve) < std::fabs(played[best] - curve)) best = k;
    return {knob.At(best), played[best]};
}

void WriteTarget(json& authored, const Tile::LevelData& level) {
    // Only the numbers change; the rest of the authored level stays as written. A missing Target
    // is created here, since Compile adds that default to its own copy. Counts are matched by
    // position, so Collects must keep the authored order.
    json& target = authored["Target"];
    if (level.Target.Collects.empty()) {
        target["Score"] = level.Target.Score;
        return;
    }
    for (size_t k = 0; k < level.Target.Collects.size(); ++k)
        target["Collects"][k]["Count"] = level.Target.Collects[k].Count;
}

}  // namespace

double CurveTolerance(int games) {
    // With 100 games the factor is sqrt(400 / 100) = 2 and the tolerance 0.2; with 1600 games it
    // stays at 0.1.
    return 0.1 * std::max(1.0, std::sqrt(static_cast<double>(kTuneGames) / std::max(games, 1)));
}

int PlayAgainstCurves(const std::vector<JourneyGroup>& groups, const CurvePlayOptions& options,
                      std::ostream& out, std::ostream& err) {
    const Tile::Sim::SimRules rules = Tile::SimApp::JourneyPlayRules();
    const Tile::Sim::RunOptions run = RunOptionsOf(options);
    const double tolerance = CurveTolerance(options.games);
    int off = 0;
    for (const JourneyGroup& group : groups) {
        for (size_t i = 0; i < group.levels.size(); ++i) {
            // The number is the level's position counted from 1, not its Id. The same position
            // indexes the curve, so both lists must have equal length.
            const int number = static_cast<int>(i) + 1;
            const double rate = Tile::SimApp::LevelWinRate(
                rules, Tile::SimApp::SimLevelOf(group.levels[i]), number, run);
            const double curve = group.curve[i];
            out << fmt::format("journey {0} level {1}: {2}, curve {3:.2f}, win rate {4:.3f}\n",
                               group.journey, number, TargetText(group.levels[i]), curve, rate);
            if (std::fabs(rate - curve) > tolerance) {
                ++off;
                err << fmt::format(
                    "{0}: level {1}: win rate {2:.3f} over {3} games by {4} is off its curve "
                    "{5:.2f} by more than {6:.3f}\n",
                    group.file.string(), number, rate, options.games,
                    Tile::Sim::BotName(options.bot), curve, tolerance);
            }
        }
    }
    return off;
}

std::optional<std::string> TuneGroups(std::vector<JourneyGroup>& groups,
                                      const CurvePlayOptions& options, std::ostream& out) {
    const Tile::Sim::SimRules rules = Tile::SimApp::JourneyPlayRules();
    const Tile::Sim::RunOptions run = RunOptionsOf(options);
    std::string failures;
    std::vector<std::vector<Tile::LevelData>> tuned(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        const JourneyGroup& group = groups[g];
        for (size_t i = 0; i < group.levels.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            const double curve = group.curve[i];
            const Tuned t = Tune(rules, group.levels[i], number, curve, run);
            out << fmt::format("journey {0} level {1}: {2}, curve {3:.2f}, win rate {4:.3f}\n",
                               group.journey, number, TargetText(t.level), curve, t.rate);
            if (std::fabs(t.rate - curve) > kTuneTolerance)
                failures += fmt::format(
                    "{0}: level {1}: no target brings the win rate within {2} of its curve "
                    "{3:.2f}; the nearest is {4:.3f} at {5}\n",
                    group.file.string(), number, kTuneTolerance, curve, t.rate,
                    TargetText(t.level));
            tuned[g].push_back(t.level);
        }
    }
    if (!failures.empty()) return failures;
    for (size_t g = 0; g < groups.size(); ++g) {
        // tuned[g][i] and the authored Levels[i] are the same level because Compile keeps the
        // order of the levels.
        for (size_t i = 0; i < tuned[g].size(); ++i)
            WriteTarget(groups[g].authored["Levels"][i], tuned[g][i]);
        groups[g].levels = tuned[g];
    }
    return std::nullopt;
}

}  // namespace LevelTool
