/*
 * Splits comma-separated text into rows of values and converts single values to the field types a
 * record can hold. loadData fills _arrayData; GetDataList then matches the header row to the
 * fields and calls the Convert overload that fits each bound column. Lines are cut before quotes
 * are looked at, so a line break ends a row even inside a quoted value. A conversion that returns
 * false is logged by GetDataList, and the record keeps that field's initial value.
 */
#include "src/data/CSV.h"

// pcre2.h needs this defined before it is included. With 8, the unsuffixed names stand for the
// byte versions, which is why the subject is passed as bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace CsvData {

namespace {

// A value follows the line start or a comma and runs to the next comma; a quoted value starts
// after a comma and a quote and runs to the closing quote.
constexpr std::string_view kValuePattern =
    R"((?<=^|,)[^"]*?(?=,|$)|(?<=^|,")(?:("")?[^"]*?)*(?=",?|$))";

struct Pattern {
    pcre2_code* code = nullptr;
    Pattern() {
        int error = 0;
        PCRE2_SIZE offset = 0;
        // PCRE2_NO_AUTO_CAPTURE makes the plain parentheses non-capturing, since just the bounds
        // of the whole match are used. A pattern that fails to compile throws, so users of code
        // need no null test.
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kValuePattern.data()),
                             kValuePattern.size(), PCRE2_NO_AUTO_CAPTURE, &error, &offset, nullptr);
        if (!code) throw std::logic_error("CSV value pattern does not compile");
    }
    ~Pattern() { pcre2_code_free(code); }
};

const Pattern& ValuePattern() {
    // Compiled on the first call and shared by all lines after that.
    static const Pattern pattern;
    return pattern;
}

bool IsBlank(char c) {
    // isspace is undefined for negative values, so the cast is needed for bytes above 127, such as
    // those of UTF-8 text.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Whole-text integer parse: an optional sign, digits, nothing else.
template <class Int>
bool ParseInteger(std::string_view text, Int& out) {
    // from_chars reads a minus itself, so a plus is taken off by hand: "+-5" must stay an error.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    Int value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end test rejects "12a", while
    // ec catches a missing number and one too large for Int. out is written only after both tests
    // pass.
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// A number with sign, decimal point, exponent and group separators.
bool ParseNumber(const std::string& value, long double& out) {
    std::string text;
    for (char c : value) {
        // Group separators are dropped wherever they stand: "1,234.5" is read as 1234.5. A value
        // of commas alone becomes empty and fails below.
        if (c != ',') text += c;
    }
    if (text.empty()) return false;
    char* end = nullptr;
    // strtold reports a range error through errno and does not clear it on success, so an old
    // ERANGE would otherwise fail a good number. The isfinite test turns away "inf" and "nan",
    // which strtold accepts.
    errno = 0;
    long double parsed = std::strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(parsed)) {
        return false;
    }
    out = parsed;
    return true;
}

bool HexByte(std::string_view two, float& out) {
    unsigned value = 0;
    // Reads exactly two hex digits, so the view must hold at least two characters. "80" is 128 and
    // gives 128 / 255, about 0.502.
    auto [end, ec] = std::from_chars(two.data(), two.data() + 2, value, 16);
    if (ec != std::errc{} || end != two.data() + 2) return false;
    out = static_cast<float>(value) / 255.0f;
    return true;
}

}  // namespace

void CSV::loadData(std::string_view data) {
    // Rows from an earlier load are dropped, so one CSV object can be loaded again.
    _arrayData.clear();
    for (const auto& line : SplitLines(data)) _arrayData.push_back(SplitLine(line));
}

std::vector<std::string> CSV::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // "\r\n" counts as one break and is skipped as two characters. An empty line in the middle
        // is kept: "a\r\n\r\nb" gives "a", "" and "b", and GetDataList makes a record from the
        // empty one too.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::vector<std::string> CSV::SplitLine(std::string_view line) {
    std::vector<std::string> values;
    const Pattern& pattern = ValuePattern();
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(pattern.code, nullptr), &pcre2_match_data_free);
    auto subject = reinterpret_cast<PCRE2_SPTR>(line.data());
    size_t start = 0;
    // After an empty match the next attempt starts one character later, with no second,
    // non-empty attempt at the same place.
    while (start <= line.size()) {
        // The whole line is passed with an offset instead of a cut-off tail, because the
        // lookbehind must see the comma before start, and ^ would match at the front of a tail.
        int rc = pcre2_match(pattern.code, subject, line.size(), start, 0, match.get(), nullptr);
        // No match and a matching error are both negative; either ends the line with the values
        // found so far.
        if (rc < 0) break;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.get());
        const size_t begin = ovector[0];
        const size_t end = ovector[1];
        values.emplace_back(line.substr(begin, end - begin));
        // For "1,,3" the first match is 0 to 1, the next is empty at 2, so start moves to 3 and
        // finds "3". Without the extra step the empty match at 2 would repeat for ever.
        start = end > begin ? end : end + 1;
    }
    return values;
}

std::string CSV::Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string CSV::Normalize(std::string_view name) {
    // GetDataList passes both header cells and field names through here, so a header " Level "
    // binds to a field named "level".
    std::string lower = Trim(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool CSV::Convert(const std::string& value, std::string& out) {
    out = value;
    return true;
}

bool CSV::Convert(const std::string& value, bool& out) {
    // Just these two spellings are true. Other text, "True" and the empty value included, is false
    // and is not reported as an error.
    out = value == "1" || value == "true";
    return true;
}

bool CSV::Convert(const std::string& value, int& out) {
    // An empty cell counts as 0. Unlike the wider number types, int takes no separators, decimals
    // or exponents: "1,000" and "2.0" fail.
    return ParseInteger(value.empty() ? std::string_view("0") : std::string_view(value), out);
}

bool CSV::Convert(const std::string& value, int64_t& out) {
    long double number = 0;
    if (!value.empty() && !ParseNumber(value, number)) return false;
    // The range is tested before the cast, as casting a floating value that does not fit is
    // undefined. The cast drops the fraction, so "2.9" gives 2 and "1.5e3" gives 1500.
    if (number >= 9.2233720368547758e18L || number < -9.2233720368547758e18L) return false;
    out = static_cast<int64_t>(number);
    return true;
}

bool CSV::Convert(const std::string& value, float& out) {
    long double number = 0;
    if (!value.empty() && !ParseNumber(value, number)) return false;
    // Tested while still a long double: "1e39" is refused here but fits the double overload.
    if (std::fabs(number) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(number);
    return true;
}

bool CSV::Convert(const std::string& value, double& out) {
    long double number = 0;
    if (!value.empty() && !ParseNumber(value, number)) return false;
    if (std::fabs(number) > std::numeric_limits<double>::max()) return false;
    out = static_cast<double>(number);
    return true;
}

bool CSV::Convert(const std::string& value, engine::Color& out) {
    // Text without the # or shorter than nine characters becomes black and counts as converted, so
    // "#FF0000" is black, while "#FF0000FF" is opaque red.
    if (value.size() < 9 || value[0] != '#') {
        out = engine::Color::black();
        return true;
    }
    // The channels are gathered in a local, so a bad digit in a later pair leaves out untouched.
    engine::Color color;
    std::string_view hex(value);
    if (!HexByte(hex.substr(1, 2), color.r) || !HexByte(hex.substr(3, 2), color.g) ||
        !HexByte(hex.substr(5, 2), color.b) || !HexByte(hex.substr(7, 2), color.a)) {
        return false;
    }
    out = color;
    return true;
}

bool CSV::Convert(const std::string& value, std::vector<int>& out) {
    out.clear();
    if (value.empty()) return true;
    size_t start = 0;
    while (true) {
        size_t comma = value.find(',', start);
        int part = 0;
        // For the last part comma is npos, and substr cuts the oversized length at the end of the
        // text. A part that does not parse becomes 0, which keeps the others in position: "1,x,3"
        // gives 1, 0, 3, and "1," gives 1, 0.
        if (!ParseInteger(Trim(std::string_view(value).substr(start, comma - start)), part)) {
            part = 0;
        }
        out.push_back(part);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

void CSV::LogMissingHeader(std::string_view type, int startLine) {
    // startLine counts from 0 and the message from 1.
    engine::Log::Error(
        fmt::format("Csv Parse Error. Type:{0} has no header line {1}", type, startLine + 1));
}

void CSV::LogExtraValue(std::string_view firstField, std::string_view firstValue) {
    // Names the row by its first column and first value, not by the surplus value itself.
    engine::Log::Error(fmt::format("Csv Parse Error.{0}:{1}", firstField, firstValue));
}

void CSV::LogConversionError(std::string_view type, std::string_view field, size_t line,
                             std::string_view value) {
    // line already counts from 1, as GetDataList passes i + 1.
    engine::Log::Error(fmt::format("Csv Parse Error. Type:{0} Field:{1} Line:{2} Val:{3}", type,
                                   field, line, value));
}

}  // namespace CsvData
