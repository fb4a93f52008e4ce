/*
 * Builds event parameters in two steps, pairing the arguments before converting the pairs.
 */
#include "src/toolkits/analytics/ThinkDataAnalytics.h"

#include "src/toolkits/analytics/ArgumentPairs.h"

namespace Vantor::Toolkits {

EventParams ThinkDataAnalytics::ParamsToDict(const AnalyticsArgs& args) {
    return PairsToParams(PairArguments(args));
}

}  // namespace Vantor::Toolkits
