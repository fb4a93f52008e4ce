/*
 * Stores a date and time as fixed-width text in the preferences and reads it back under strict
 * checks. Formatting splits the value into a day and a time of day; parsing verifies layout,
 * digits and ranges before joining them again.
 */
#include "src/persistence/SettingsDateTime.h"

#include <charconv>

#include <fmt/format.h>

namespace FrameWork {

using namespace std::chrono;

namespace {

// The caller guarantees that the range lies within text. Checking digits first matters because
// from_chars would accept a minus sign and stop quietly at a stray letter.
bool ReadNumber(std::string_view text, size_t pos, size_t digits, int& out) {
    for (size_t i = pos; i < pos + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    std::from_chars(text.data() + pos, text.data() + pos + digits, out);
    return true;
}

}  // namespace

DateTime MinDateTime() {
    return local_days{year{1} / January / 1};
}

std::string FormatDateTime(DateTime value) {
    // Floor rounds down even before 1970, so the time left over is never negative.
    auto day = floor<days>(value);
    year_month_day ymd{day};
    hh_mm_ss hms{value - day};
    // Zero padding gives the 19 characters ParseDateTime requires for years 1 to 9999.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       hms.hours().count(), hms.minutes().count(), hms.seconds().count());
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    int y, mo, d, h, mi, s;
    if (!ReadNumber(text, 0, 4, y) || !ReadNumber(text, 5, 2, mo) || !ReadNumber(text, 8, 2, d) ||
        !ReadNumber(text, 11, 2, h) || !ReadNumber(text, 14, 2, mi) ||
        !ReadNumber(text, 17, 2, s)) {
        return std::nullopt;
    }
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // The calendar check refuses 2023-02-29 but takes 2024-02-29. Year 0 is valid to chrono, hence
    // the separate test; negative numbers cannot arise from digits alone.
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return local_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

DateTime SettingsDateTime::Read(std::string_view key, DateTime fallback) {
    std::string text = engine::Preferences::GetString(key, "");
    if (text.empty()) return fallback;
    return ParseDateTime(text).value_or(MinDateTime());
}

void SettingsDateTime::Write(std::string_view key, DateTime v) {
    engine::Preferences::SetString(key, FormatDateTime(v));
}

}  // namespace FrameWork
