#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "src/script/Script.h"

namespace Tile::Script {

class GameHost;

// The steps of the network services: "settle", "clock" and "message".
struct ParsedServiceStep {
    Step step;
    std::string error;  // what is wrong with the value, or ""
};
// None when the kind is not one of these steps.
std::optional<ParsedServiceStep> ParseServiceStep(const std::string& kind,
                                                  const nlohmann::json& value);

void RunSettle(const SettleStep& step);
void RunClock(GameHost& game, const ClockStep& step);
// Throws ScriptError when cloud messaging has not started.
void RunMessage(const MessageStep& step);

// The dump's "notifications" (what the notification class holds, pictures relative to the
// data folder) and "queue" (stored stage reports).
nlohmann::ordered_json ScheduledNotifications();
size_t StoredStageReports();

}  // namespace Tile::Script
