/*
 * Converts the report queue to and from JSON through the to_json and from_json functions that
 * nlohmann::json finds by argument type. Reading runs from the list to each entry and on to its
 * integers and text pairs. A bad field throws and fails its whole entry, and the list reader
 * catches that, logs the entry and carries on. What remains is cut to the limit that S2SPush also
 * keeps.
 */
#include "src/toolkits/analytics/S2SMessage.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/JsonNumbers.h"
#include "src/toolkits/analytics/HighmereAnalytics.h"

void to_json(nlohmann::json& j, const PairData<std::string, std::string>& v) {
    // These key names are the stored format; from_json must use the same ones, or queues already
    // saved become unreadable.
    j = nlohmann::json{{"valueX", v.valueX()}, {"valueY", v.valueY()}};
}

void from_json(const nlohmann::json& j, PairData<std::string, std::string>& v) {
    v = PairData<std::string, std::string>(j.at("valueX").get<std::string>(),
                                           j.at("valueY").get<std::string>());
}

void to_json(nlohmann::json& j, const S2SMessage& v) {
    j = nlohmann::json{{"action", v.action},
                       {"timeout", v.timeout},
                       {"event_at", v.event_at},
                       {"paramData", v.paramData}};
}

namespace {

template <class Int>
Int StoredInteger(const nlohmann::json& j, const char* key) {
    const nlohmann::json& value = j.at(key);
    // A plain get<int> would silently turn 2.5 into 2 or wrap a number that is too large; here a
    // value that does not fit throws, with the key and the value in the message.
    if (auto i = engine::JsonInteger<Int>(value)) return *i;
    throw std::invalid_argument(
        fmt::format("{0} {1} is not a whole number it can hold", key, value.dump()));
}

// The entry as the log shows it, cut short: one entry may be megabytes.
std::string LogText(const nlohmann::json& entry) {
    constexpr size_t kShown = 512;
    // Invalid UTF-8 is replaced because dump would otherwise throw, and this runs inside a catch
    // block, so the exception would end the reading of the whole queue.
    std::string text = entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kShown) text = text.substr(0, kShown) + "...";
    return text;
}

}  // namespace

void from_json(const nlohmann::json& j, S2SMessage& v) {
    // A throw midway leaves v half filled, which does no harm in the list reader: it adds an entry
    // only after the whole conversion has succeeded.
    j.at("action").get_to(v.action);
    v.timeout = StoredInteger<int>(j, "timeout");
    v.event_at = StoredInteger<int64_t>(j, "event_at");
    j.at("paramData").get_to(v.paramData);
}

void to_json(nlohmann::json& j, const MessageData& v) {
    j = nlohmann::json{{"S2SMessages", v.S2SMessages}};
}

// Entry by entry: one that cannot be read is set aside in the log and the others are kept.
// A stored queue keeps the newest message_limit, as a live one does.
void from_json(const nlohmann::json& j, MessageData& v) {
    // A missing key or a value that is not a list throws to the caller; only failures of single
    // entries are absorbed below.
    const nlohmann::json& stored = j.at("S2SMessages");
    if (!stored.is_array())
        throw std::invalid_argument("S2SMessages is a " + std::string(stored.type_name()) +
                                    ", not a list");
    v.S2SMessages.clear();
    size_t index = 0;
    for (const nlohmann::json& entry : stored) {
        try {
            v.S2SMessages.push_back(entry.get<S2SMessage>());
        } catch (const std::exception& e) {
            engine::Log::Warning(
                fmt::format("[S2S] stored report {0} set aside, unreadable ({1}): {2}", index,
                            e.what(), LogText(entry)));
        }
        // Counts unreadable entries too, so the logged index is the position in the stored list.
        ++index;
    }
    const size_t limit = static_cast<size_t>(HighmereAnalytics::message_limit);
    if (v.S2SMessages.size() > limit) {
        // Entries are stored oldest first, so the excess comes off the front: with 53 readable
        // reports and a limit of 50, the first 3 go.
        const size_t dropped = v.S2SMessages.size() - limit;
        engine::Log::Warning(fmt::format(
            "[S2S] stored queue holds {0} reports, more than {1}; the oldest {2} dropped",
            v.S2SMessages.size(), limit, dropped));
        v.S2SMessages.erase(v.S2SMessages.begin(),
                            v.S2SMessages.begin() + static_cast<std::ptrdiff_t>(dropped));
    }
}
