/*
 * Converts colours to and from hex text and tests whether two UI rectangles overlap on the screen.
 * Parsing reads one byte per channel and falls back to white if one of them fails; the overlap
 * test compares screen-space bounding boxes.
 */
#include "src/framework/SceneEx.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/Camera.h"

namespace FrameWork {

namespace {

// For example 0.5 gives 127.5, which rounds to 128.
int ToByte(float channel) {
    // nearbyint under the default rounding mode rounds ties to even.
    return static_cast<int>(std::nearbyint(channel * 255.0f));
}

// Reads byte number index of the text: index 1 is characters 2 and 3. Text too short or a non-hex
// character gives nullopt. "ff" is 15 * 16 + 15 = 255.
std::optional<int> HexPair(std::string_view hex, size_t index) {
    if (hex.size() < index * 2 + 2) return std::nullopt;
    int value = 0;
    for (char c : hex.substr(index * 2, 2)) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return value;
}

// The upright box around the four projected corners. For a rotated rectangle it is larger than the
// shape itself, so two boxes can overlap where the shapes do not touch.
engine::Rect ScreenRect(const engine::RectTransform& t) {
    auto corners = t.GetWorldCorners();
    engine::Vector2 lo = engine::Camera::WorldToScreenPoint(corners[0]);
    engine::Vector2 hi = lo;
    for (auto& c : corners) {
        engine::Vector2 p = engine::Camera::WorldToScreenPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return engine::Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace

bool SceneEx::Overlaps(const engine::RectTransform& me, const engine::RectTransform& other) {
    return ScreenRect(me).Overlaps(ScreenRect(other));
}

std::string SceneEx::ColorToHex(engine::Color color, bool needAlpha) {
    int r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b);
    if (needAlpha) return fmt::format("{0:02x}{1:02x}{2:02x}{3:02x}", r, g, b, ToByte(color.a));
    return fmt::format("{0:02x}{1:02x}{2:02x}", r, g, b);
}

engine::Color SceneEx::HexToColor(std::string_view hex) {
    auto r = HexPair(hex, 0), g = HexPair(hex, 1), b = HexPair(hex, 2);
    // With seven characters the last is ignored and alpha is 255; anything past the eighth is
    // ignored too.
    std::optional<int> a = hex.size() >= 8 ? HexPair(hex, 3) : std::optional<int>(255);
    if (!r || !g || !b || !a) {
        engine::Log::Warning("[SceneEx] not a colour: \"" + std::string(hex) + "\"");
        return engine::Color::white();
    }
    return {*r / 255.0f, *g / 255.0f, *b / 255.0f, *a / 255.0f};
}

}  // namespace FrameWork
