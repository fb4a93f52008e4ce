/*
 * Picks a file name by scanning a folder once and adding one to the largest number found. Nothing
 * is created or reserved, so two calls without a save between them give the same path.
 */
#include "engine/host/ScreenshotNames.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace {

constexpr std::string_view kPrefix = "tilevo-";
constexpr std::string_view kSuffix = ".png";

// The number of a screenshot's file name, 0 for any other name.
long long NumberOf(const std::string& name) {
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return 0;
    const char* first = name.data() + kPrefix.size();
    const char* last = name.data() + name.size() - kSuffix.size();
    long long n = 0;
    const auto [end, ec] = std::from_chars(first, last, n);
    // The whole middle must be a number: "tilevo-012.png" gives 12, "tilevo-1b.png" gives 0.
    return ec == std::errc() && end == last && n > 0 ? n : 0;
}

}  // namespace

std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir) {
    long long highest = 0;
    std::error_code ec;
    // With the error_code overloads a missing folder ends the loop instead of throwing, and the
    // answer is 001.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        highest = std::max(highest, NumberOf(it->path().filename().string()));
    return dir / fmt::format("tilevo-{0:03}.png", highest + 1);
}

}  // namespace engine
