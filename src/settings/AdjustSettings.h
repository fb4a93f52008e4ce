#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Vantor::Toolkits {

struct AdjustEventPair {
    std::string eventName;
    std::string eventToken;
};

// The attribution SDK's app token and the tokens of the events it is told about.
struct AdjustSettings {
    std::string token;
    std::vector<AdjustEventPair> adjustEvents;
};

void to_json(nlohmann::json& j, const AdjustEventPair& v);
void from_json(const nlohmann::json& j, AdjustEventPair& v);
void to_json(nlohmann::json& j, const AdjustSettings& v);
void from_json(const nlohmann::json& j, AdjustSettings& v);

}  // namespace Vantor::Toolkits
