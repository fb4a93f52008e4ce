/*
 * Converts the message queue to and from JSON, from MessageData through S2SMessage down to
 * PairData. Each writer and its reader must keep the same key names, or stored queues no longer
 * load.
 */
#include "src/toolkits/analytics/S2SMessage.h"

#include <nlohmann/json.hpp>

void to_json(nlohmann::json& j, const PairData<std::string, std::string>& v) {
    j = nlohmann::json{{"valueX", v.valueX()}, {"valueY", v.valueY()}};
}

void from_json(const nlohmann::json& j, PairData<std::string, std::string>& v) {
    // Both strings are read before the assignment, so a missing key throws and leaves v as it was.
    v = PairData<std::string, std::string>(j.at("valueX").get<std::string>(),
                                           j.at("valueY").get<std::string>());
}

void to_json(nlohmann::json& j, const S2SMessage& v) {
    j = nlohmann::json{{"action", v.action},
                       {"timeout", v.timeout},
                       {"event_at", v.event_at},
                       {"paramData", v.paramData}};
}

void from_json(const nlohmann::json& j, S2SMessage& v) {
    // at() throws on a missing key; fields read before that point keep their new values.
    j.at("action").get_to(v.action);
    j.at("timeout").get_to(v.timeout);
    j.at("event_at").get_to(v.event_at);
    j.at("paramData").get_to(v.paramData);
}

void to_json(nlohmann::json& j, const MessageData& v) {
    j = nlohmann::json{{"S2SMessages", v.S2SMessages}};
}

void from_json(const nlohmann::json& j, MessageData& v) {
    j.at("S2SMessages").get_to(v.S2SMessages);
}
