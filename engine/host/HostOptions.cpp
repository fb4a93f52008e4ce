/*
 * Turns the argument list into a HostOptions in one pass from left to right. An option that takes
 * a value uses up the argument after it, the two helpers check times and sizes, and unrecognised
 * arguments are kept in order for the app. The first bad value ends the parse with its message in
 * error.
 */
#include "engine/host/HostOptions.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

bool ParseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars reads "inf" and "nan" as numbers, so isfinite is what refuses them; ptr == end
    // refuses trailing text such as "2s".
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* mid = begin + x;
    const char* end = begin + text.size();
    auto a = std::from_chars(begin, mid, w);
    auto b = std::from_chars(mid + 1, end, h);
    // Each number must fill its whole side of the first x: "450x900" passes, while "450x900x2"
    // fails because h stops at the second x.
    return a.ec == std::errc() && a.ptr == mid && b.ec == std::errc() && b.ptr == end && w >= 64 &&
           h >= 64 && w <= 8192 && h <= 8192;
}

}  // namespace

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args,
                                            std::string& error) {
    HostOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moving i here keeps the loop from reading the value as an option. The value is taken
            // as it stands, so "--screenshot --no-vsync" names a file "--no-vsync" and leaves
            // vsync on.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--window") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height)) {
                error = "--window wants WIDTHxHEIGHT (64..8192), got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--after" || a == "--quit-after") {
            if (!value(v)) return std::nullopt;
            double& target = a == "--after" ? o.after : o.quitAfter;
            if (!ParseSeconds(v, target)) {
                error = a + " wants seconds, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--fps-log") {
            if (!value(o.fpsLog)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--no-vsync") {
            o.vsync = false;
        } else if (a == "--debug-log") {
            o.debugLog = true;
        } else {
            o.rest.push_back(a);
        }
    }
    return o;
}

}  // namespace engine
