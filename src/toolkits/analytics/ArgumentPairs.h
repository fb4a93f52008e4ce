#pragma once

#include <utility>
#include <vector>

#include "src/toolkits/analytics/AnalyticsArg.h"

namespace Vantor::Toolkits {

using ArgumentPair = std::pair<AnalyticsArg, AnalyticsArg>;

// Pairs an argument list: element 0 with 1, 2 with 3, and so on. Throws std::invalid_argument
// for an odd length, a null key or a key given twice, with a message fit for the log.
std::vector<ArgumentPair> PairArguments(const AnalyticsArgs& args);

// The pairs whose key is a text, keyed by that text; pairs with other keys are dropped.
EventParams PairsToParams(const std::vector<ArgumentPair>& pairs);

}  // namespace Vantor::Toolkits
