/*
 * Small value types for vectors, colours, rectangles and 2D affine maps, with the scalar helpers
 * they share. Arithmetic works component by component and returns new values; the compound
 * operators assign that result back. Equality is exact, so values that went through rounding are
 * better compared with Mathf::Approximately. Each Lerp clamps t to 0..1, while its LerpUnclamped
 * twin extrapolates beyond the ends.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>

namespace engine {

// Adds one without passing the type's maximum: a counter at its top stays there.
template <std::integral Int>
constexpr Int SaturatingIncrement(Int value) {
    // Testing before adding avoids signed overflow, which is undefined. The cast narrows the int
    // that small types promote to: for an 8-bit unsigned value, 254 gives 255 and 255 stays 255.
    return value == std::numeric_limits<Int>::max() ? value : static_cast<Int>(value + 1);
}

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // From (0, 0) to (10, 20), t = 0.25 gives (2.5, 5), and t = 1.5 is cut to 1 and gives (10,
        // 20).
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    // With the same ends, t = 1.5 overshoots to (15, 30).
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    // Drops z. As both conversions are implicit, a Vector3 passed through a Vector2 comes back
    // with z = 0.
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

inline constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}
inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// Defaults to opaque white, the neutral value for the colour product. Channels are not clamped, so
// sums and differences may leave 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    // 0xRRGGBB or 0xRRGGBBAA style literal helpers.
    static constexpr Color FromRgb(unsigned rgb, float alpha = 1) {
        // 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.502, and b = 0. Bits above the low
        // 24 are masked away, and alpha comes from the argument alone.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Alpha is subtracted too, so two opaque colours differ by alpha 0. Lerp relies on this: 1 + 0
    // * t keeps the blend opaque.
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(Color x, Color y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return x + (y - x) * t;
    }
    static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr bool Contains(Vector2 p) const {
        // The low edges are inside and the high edges outside, so a point on the border shared by
        // two adjacent rectangles belongs to just one of them. A rectangle with zero or negative
        // width or height contains nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // Edges that only touch do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
        // The bounds are not reordered: xmax below xmin yields a negative width.
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero, so they answer 0. Reversed ends work: a = 20, b = 10, v =
    // 15 gives -5 / -10 = 0.5.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 near 1000, and never falls below
    // 1e-6, so values close to zero can still match.
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace Mathf

}  // namespace engine

namespace engine {

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine2D Identity() { return {}; }
    // translate * rotate(degrees) * scale
    static Affine2D TRS(Vector2 t, float degrees, Vector2 s) {
        float r = degrees * Mathf::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        // The first two numbers are the image of the x axis, the next two that of the y axis. With
        // t = (5, 0), 90 degrees and s = (2, 1) this is about {0, 2, -1, 0, 5, 0}, which sends (1,
        // 0) to (5, 2).
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as suits directions and offsets between points.
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const {
        // Applies o first and this map second, so the order of the operands matters. The last two
        // entries are o's translation sent through this map.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // The signed area factor: negative when the map mirrors, zero when it flattens the plane to a
    // line or a point.
    float Determinant() const { return a * d - b * c; }
    Affine2D Inverse() const {
        float det = Determinant();
        // A flattened map has no inverse. The all-zero result sends every point to the origin
        // instead of spreading infinities or NaN; callers that must tell the cases apart can test
        // Determinant.
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is undone through the inverted axes. For scale 2 and tx = 10, ia is 0.5
        // and the new tx is -5, so 2 maps to 14 and 14 * 0.5 - 5 gives 2 again.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Scale along the map's own axes (lengths of the column vectors).
    Vector2 AxisScale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
    // The direction of the mapped x axis, between -180 and 180. A negative x scale therefore reads
    // as an extra half turn.
    float RotationDegrees() const { return std::atan2(b, a) * Mathf::Rad2Deg; }
};

}  // namespace engine
