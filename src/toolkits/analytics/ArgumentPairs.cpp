/*
 * Turns a flat key, value, key, value list into pairs and then into named event parameters.
 * PairArguments rejects a malformed list as a whole, while PairsToParams quietly leaves out pairs
 * whose key is not a string.
 */
#include "src/toolkits/analytics/ArgumentPairs.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace Vantor::Toolkits {

std::vector<ArgumentPair> PairArguments(const AnalyticsArgs& args) {
    if (args.size() % 2 != 0)
        throw std::invalid_argument(fmt::format(
            "argument list of odd length {0}: keys and values must alternate", args.size()));
    std::vector<ArgumentPair> pairs;
    pairs.reserve(args.size() / 2);
    for (size_t i = 0; i < args.size(); i += 2) {
        const AnalyticsArg& key = args[i];
        if (key.IsNull())
            throw std::invalid_argument(fmt::format("argument {0}: a key cannot be null", i));
        // Keys match only when kind and value both agree, so the integer 1 and the text "1" are
        // different keys. The scan covers all earlier pairs, which suits short lists.
        const bool repeated = std::any_of(pairs.begin(), pairs.end(),
                                          [&](const ArgumentPair& p) { return p.first == key; });
        if (repeated)
            throw std::invalid_argument(
                fmt::format("argument {0}: the key \"{1}\" is given twice", i, key.ToText()));
        pairs.emplace_back(key, args[i + 1]);
    }
    return pairs;
}

EventParams PairsToParams(const std::vector<ArgumentPair>& pairs) {
    EventParams params;
    // An enumeration or boolean key is an OtherValue, not a string, so its pair is dropped; the
    // rest keep their order.
    for (const auto& [key, value] : pairs)
        if (const std::string* text = key.AsString()) params.emplace_back(*text, value);
    return params;
}

}  // namespace Vantor::Toolkits
