/*
 * Parses and carries out the script steps for network waits, the local clock and cloud messages,
 * and supplies two values for the dump. Parsing and running are separate: ParseServiceStep checks
 * a value while the script is being read, and the Run functions act on the resulting step later. A
 * kind that is not handled here yields nullopt; a known kind with a bad value yields an error text
 * beside an empty step of the right type, so the error has to be looked at before the step is
 * used.
 */
#include "src/script/ServiceSteps.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "sdk/appservices/CloudMessaging.h"
#include "sdk/notifications/Notifications.h"
#include "src/persistence/LocalData.h"
#include "src/script/GameHost.h"
#include "src/toolkits/analytics/S2SMessage.h"

namespace Tile::Script {

namespace {

// The limit is also spelled out in the error text of the settle step, so the two must change
// together.
constexpr double kMaxSettleSeconds = 60;

std::optional<ClockStep> ParseClock(const std::string& text) {
    std::tm t{};
    std::istringstream in(text);
    in >> std::get_time(&t, "%Y-%m-%dT%H:%M:%S");
    // Anything left after the seconds is refused, so "2024-03-05T10:20:30Z" fails although the
    // part before the Z is readable.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    using namespace std::chrono;
    // std::tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2 and
    // becomes 2024 and 3.
    const year_month_day date{year{t.tm_year + 1900}, month{static_cast<unsigned>(t.tm_mon + 1)},
                              day{static_cast<unsigned>(t.tm_mday)}};
    // get_time checks the day only against 31, so a date like February 30 is caught here.
    if (!date.ok()) return std::nullopt;
    return ClockStep{local_days{date} + hours{t.tm_hour} + minutes{t.tm_min} + seconds{t.tm_sec}};
}

// A path inside the data folder as written relative to it, so dumps repeat across runs.
std::string InDataFolder(const std::string& path) {
    // The separator is part of the prefix test so that a sibling folder does not match: with root
    // "/tmp/a", "/tmp/a/x.png" gives "x.png" but "/tmp/ab/x.png" stays whole.
    const std::string root = engine::Paths::PersistentDataPath().string();
    if (path == root) return "";
    if (path.starts_with(root + "/")) return path.substr(root.size() + 1);
    return path;
}

}  // namespace

std::optional<ParsedServiceStep> ParseServiceStep(const std::string& kind,
                                                  const nlohmann::json& v) {
    if (kind == "settle") {
        // The type test comes first because get<double> throws on a value that is not a number. 60
        // itself is accepted, 0 is not.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() <= 0 ||
            v.get<double>() > kMaxSettleSeconds)
            return ParsedServiceStep{SettleStep{},
                                     "expects a number of real seconds above 0, at most 60"};
        return ParsedServiceStep{SettleStep{v.get<double>()}, ""};
    }
    if (kind == "clock") {
        std::optional<ClockStep> clock;
        // A value that is not a string leaves clock empty and so shares the message for malformed
        // times.
        if (v.is_string()) clock = ParseClock(v.get<std::string>());
        if (!clock)
            return ParsedServiceStep{
                ClockStep{}, "expects a local time \"YYYY-MM-DDTHH:MM:SS\", not " + v.dump()};
        return ParsedServiceStep{*clock, ""};
    }
    if (kind == "message") {
        try {
            // Called only for the exception it throws on a bad message; the result is dropped and
            // the step keeps the original JSON, which RunMessage delivers.
            AppServices::CloudMessaging::Parse(v);
        } catch (const std::exception& e) {
            return ParsedServiceStep{MessageStep{},
                                     std::string("not a cloud message: ") + e.what()};
        }
        return ParsedServiceStep{MessageStep{v}, ""};
    }
    return std::nullopt;
}

void RunSettle(const SettleStep& step) {
    // Running out of time is only logged, so the script continues with requests still pending.
    if (!engine::Http::Settle(step.seconds))
        engine::Log::Info(
            fmt::format("[Script] settle: {0} network request(s) still pending after {1} s",
                        engine::Http::Pending(), step.seconds));
}

void RunClock(GameHost& game, const ClockStep& step) {
    game.SetLocalClock(step.at);
}

void RunMessage(const MessageStep& step) {
    if (!AppServices::CloudMessaging::IsListening())
        throw ScriptError(
            "cloud messaging has not started (it starts on the first frames of a run, when "
            "enableFirebaseMessage is on; wait a little first)");
    AppServices::CloudMessaging::Deliver(step.message);
}

nlohmann::ordered_json ScheduledNotifications() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Each entry is a list of name and value pairs, which the JSON library turns into an object.
    for (const auto& e : vantor::notifications::Notifications::Scheduled())
        list.push_back({{"kind", e.kind},
                        {"id", e.id},
                        {"title", e.title},
                        {"content", e.content},
                        {"picture", InDataFolder(e.picture)},
                        {"due", vantor::notifications::FormatLocalTime(e.due)}});
    return list;
}

size_t StoredStageReports() {
    return FrameWork::LocalData<MessageData>::Instance().S2SMessages.size();
}

}  // namespace Tile::Script
