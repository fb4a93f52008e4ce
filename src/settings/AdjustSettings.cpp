/*
 * Converts the attribution token and its list of event tokens to and from JSON, with the same keys
 * both ways.
 */
#include "src/settings/AdjustSettings.h"

#include <nlohmann/json.hpp>

#include "src/persistence/JsonFields.h"

namespace Vantor::Toolkits {

void to_json(nlohmann::json& j, const AdjustEventPair& v) {
    j = nlohmann::json{{"eventName", v.eventName}, {"eventToken", v.eventToken}};
}

void from_json(const nlohmann::json& j, AdjustEventPair& v) {
    FrameWork::ReadField(j, "eventName", v.eventName, "AdjustEventPair");
    FrameWork::ReadField(j, "eventToken", v.eventToken, "AdjustEventPair");
}

// The event list is converted element by element through the AdjustEventPair overload, found by
// argument-dependent lookup, so that overload must stay in the type's namespace.
void to_json(nlohmann::json& j, const AdjustSettings& v) {
    j = nlohmann::json{{"token", v.token}, {"adjustEvents", v.adjustEvents}};
}

void from_json(const nlohmann::json& j, AdjustSettings& v) {
    FrameWork::ReadField(j, "token", v.token, "AdjustSettings");
    FrameWork::ReadField(j, "adjustEvents", v.adjustEvents, "AdjustSettings");
}

}  // namespace Vantor::Toolkits
