/*
 * Parses a whole string as a decimal int, allowing outer blanks and one sign, and returns the
 * given default for anything else.
 */
#include "src/persistence/Extentions.h"

#include <charconv>
#include <string>

namespace FrameWork {

int Extentions::TryParseInt(std::string_view s, int defaultResult) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // from_chars accepts a minus itself, so without this check "--5" would come out as 5.
    if (s.empty() || s.front() == '+' || s.front() == '-') return defaultResult;
    long long value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end must be reached: "12a" stops at the "a" and gives the default.
    if (ec != std::errc() || end != s.data() + s.size()) return defaultResult;
    if (negative) value = -value;
    // The wider type lets "-2147483648" pass, since its digits alone exceed the int range before
    // the sign is applied.
    if (value < INT32_MIN || value > INT32_MAX) return defaultResult;
    return static_cast<int>(value);
}

}  // namespace FrameWork
