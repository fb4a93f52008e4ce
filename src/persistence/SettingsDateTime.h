#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "src/persistence/SettingsProperty.h"

namespace FrameWork {

// A wall-clock date and time without a time zone, to the second.
using DateTime = std::chrono::local_seconds;

// 0001-01-01 00:00:00, the value of a date that could not be read.
DateTime MinDateTime();
// "yyyy-MM-dd HH:mm:ss", 24-hour clock.
std::string FormatDateTime(DateTime value);
// Nothing unless the text is exactly that form and names a real date and time.
std::optional<DateTime> ParseDateTime(std::string_view text);

class SettingsDateTime : public SettingsProperty<DateTime, SettingsDateTime> {
public:
    using SettingsProperty::SettingsProperty;
    // An empty stored text keeps the fallback; one that does not parse gives MinDateTime().
    static DateTime Read(std::string_view key, DateTime fallback);
    static void Write(std::string_view key, DateTime v);
};

}  // namespace FrameWork
