#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "src/toolkits/analytics/AnalyticsClock.h"

namespace Vantor::Toolkits {

// The stored form of dates: "yyyy-MM-dd HH:mm:ss", local time, 24-hour clock.
std::string FormatDateTime(LocalDateTime moment);
// "yyyy-MM-dd".
std::string FormatDate(LocalDateTime moment);
// Reads "yyyy-MM-dd HH:mm:ss" (or a bare "yyyy-MM-dd"); nothing for any other text or for a
// day that is not in the calendar.
std::optional<LocalDateTime> ParseDateTime(std::string_view text);
// Whole calendar days from the date of `from` to the date of `to` (negative when earlier).
int DaysBetweenDates(LocalDateTime from, LocalDateTime to);
// The largest moment the store can hold, 9999-12-31 23:59:59.999999.
LocalDateTime MaxDateTime();

}  // namespace Vantor::Toolkits
