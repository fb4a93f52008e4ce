/*
 * Converts local moments to and from the fixed-width date texts the statistics store, and counts
 * days between dates. Fixed positions let the parser check each separator and digit group before
 * any number is used.
 */
#include "src/toolkits/analytics/DateText.h"

#include <fmt/format.h>

namespace Vantor::Toolkits {

using namespace std::chrono;

namespace {

struct Fields {
    year_month_day date;
    hh_mm_ss<microseconds> clock;
};

// floor rounds towards the past, so the time of day stays non-negative even for moments before
// 1970.
Fields Split(LocalDateTime moment) {
    const auto day = floor<days>(moment);
    return {year_month_day{day}, hh_mm_ss<microseconds>{moment - day}};
}

bool AllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

// Expects checked digits, at most four here, so the int cannot overflow.
int ToInt(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

// Fractions of a second are dropped, so a moment read back can be up to a second earlier.
std::string FormatDateTime(LocalDateTime moment) {
    const auto [date, clock] = Split(moment);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::string FormatDate(LocalDateTime moment) {
    const auto date = Split(moment).date;
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
    // yyyy-MM-dd, optionally followed by " HH:mm:ss".
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    // The length check above makes these positions valid.
    if (text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = text.substr(0, 4), mo = text.substr(5, 2), d = text.substr(8, 2);
    if (!AllDigits(y) || !AllDigits(mo) || !AllDigits(d)) return std::nullopt;
    const year_month_day date{year{ToInt(y)}, month{static_cast<unsigned>(ToInt(mo))},
                              day{static_cast<unsigned>(ToInt(d))}};
    // Refuses days the calendar lacks: 2023-02-29 fails, 2024-02-29 passes.
    if (!date.ok()) return std::nullopt;
    LocalDateTime moment{local_days{date}.time_since_epoch()};
    if (text.size() == 10) return moment;
    if (text[10] != ' ' || text[13] != ':' || text[16] != ':') return std::nullopt;
    const auto h = text.substr(11, 2), mi = text.substr(14, 2), s = text.substr(17, 2);
    if (!AllDigits(h) || !AllDigits(mi) || !AllDigits(s)) return std::nullopt;
    // A leap second written as 60 is refused too.
    if (ToInt(h) > 23 || ToInt(mi) > 59 || ToInt(s) > 59) return std::nullopt;
    return moment + hours{ToInt(h)} + minutes{ToInt(mi)} + seconds{ToInt(s)};
}

// Only dates count: 23:59 to 00:01 the next day is 1, and 00:01 to 23:59 on one day is 0.
int DaysBetweenDates(LocalDateTime from, LocalDateTime to) {
    return static_cast<int>((floor<days>(to) - floor<days>(from)).count());
}

// One microsecond, the finest step of LocalDateTime, before the day after 9999-12-31 begins.
LocalDateTime MaxDateTime() {
    return LocalDateTime{local_days{year{9999} / 12 / 31}.time_since_epoch()} + days{1} -
           microseconds{1};
}

}  // namespace Vantor::Toolkits
