#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantor::notifications {

// A boxed argument of a bridge call: Java int, long or string.
using JavaArg = std::variant<int32_t, int64_t, std::string>;
using LocalTime = std::chrono::local_time<std::chrono::seconds>;

// One notification the class was asked to post, as kept in "notifications.json".
struct Entry {
    std::string kind;  // "text", "bigText", "bigPicture", "custom", "iconText", "scheduled"
    int id = 0;
    std::string title;
    std::string content;
    std::string picture;
    LocalTime due{};
    bool operator==(const Entry&) const = default;
};

// The desktop stand-in of the app's Java notification class, reached by method name with boxed
// arguments. It keeps what it was asked in "notifications.json" in the data folder: immediate
// notifications are due at once, scheduled ones at local midnight of the call's day plus their
// delay; a new one with the same id replaces the old.
class Notifications {
public:
    // Answers false, with the reason in `error`, for an unknown method or wrong arguments.
    bool Call(const std::string& method, const std::vector<JavaArg>& args, std::string& error);

    static std::vector<Entry> Scheduled();
    // The entries of a "notifications.json" text; throws when any of it cannot be read.
    static std::vector<Entry> ParseFile(std::string_view text);
    // Entries due at `now` that were not handed out before, marked as shown.
    static std::vector<Entry> TakeDue(LocalTime now);

    // The local wall clock of the calls; the system's when unset.
    static LocalTime Now();
    static void SetClock(std::function<LocalTime()> now);
    // Where "ShowToast" goes; the game draws it.
    static void SetToastSink(std::function<void(const std::string&)> sink);
    static void ResetStatics();
};

std::string FormatLocalTime(LocalTime time);  // "2025-01-06T20:00:00"

}  // namespace vantor::notifications
