#include "src/rules/StartRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tile::Rules {

// The phase wraps at 1, so the wave joins itself smoothly and the 0.13 step per game walks the
// player through a few harder games (rate up to 1.3) and back to easier ones.
float StartRules::DefaultRateCurve(float phase) {
    const float s = std::sin(std::numbers::pi_v<float> * std::clamp(phase, 0.0f, 1.0f));
    return 0.3f * s * s;
}

StartPhase StartRules::ChoosePhase(const StartInputs& in, const RandomRuleCfg& rule,
                                   const RateCurve& curve, float rateOffset) {
    StartPhase phase;
    phase.lastRateVal = in.lastRateVal;
    if (in.classic && in.classicEasyNum > 0) {
        phase.rate = (static_cast<float>(in.bestScore) + 500.0f) /
                     static_cast<float>(std::max(rule.bestEasyScore, 1));
        if (phase.rate <= 1) phase.rate = curve(in.lastRateVal) + 1;
        phase.easyType = EasyType::BestEasy;
        return phase;
    }
    float t = rule.noviceRateVal;
    phase.easyType = EasyType::Novice;
    if (in.allPlayCount > rule.noviceLevel) {
        t = in.lastRateVal + rateOffset;
        if (t > 1) t -= 1;
        phase.easyType = EasyType::Normal;
    }
    phase.lastRateVal = t;
    phase.rate = curve(t) + 1;
    return phase;
}

HardModeStart StartRules::HardModeAtStart(const HardModeCfg& hard, int continuousLoginDays) {
    if (!hard.enabled) return HardModeStart::SwitchOff;
    return continuousLoginDays == 0 ? HardModeStart::Reset : HardModeStart::Keep;
}

}  // namespace Tile::Rules
