#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/render/art/Raster.h"

// Signed distance shapes in pixels (negative inside). Each has operator()(x, y) and bounds().
namespace engine::art {

struct Circle {
    float cx, cy, r;
    float operator()(float x, float y) const { return std::hypot(x - cx, y - cy) - r; }
    Box bounds() const { return {cx - r, cy - r, cx + r, cy + r}; }
};

// A box of half size (hw, hh) around (cx, cy) with rounded corners of radius r.
struct RoundBox {
    float cx, cy, hw, hh, r;
    float operator()(float x, float y) const {
        float qx = std::abs(x - cx) - (hw - r), qy = std::abs(y - cy) - (hh - r);
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
    }
    Box bounds() const { return {cx - hw, cy - hh, cx + hw, cy + hh}; }
};

// A line from a to b with round ends, w thick.
struct Segment {
    float ax, ay, bx, by, w;
    float operator()(float x, float y) const {
        float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        float len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - dx * t, py - dy * t) - w / 2;
    }
    Box bounds() const {
        return Box{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)}.Grow(w /
                                                                                                2);
    }
};

// A closed polygon (any winding, may be concave).
struct Polygon {
    std::vector<Vector2> points;
    float operator()(float x, float y) const {
        size_t n = points.size();
        if (n < 3) return 1e9f;
        float d = 1e30f;
        bool inside = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            Vector2 a = points[j], b = points[i];
            float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
            float len2 = ex * ex + ey * ey;
            float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
            float bx = wx - ex * t, by = wy - ey * t;
            d = std::min(d, bx * bx + by * by);
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
        }
        d = std::sqrt(d);
        return inside ? -d : d;
    }
    Box bounds() const {
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (auto& p : points) b = b.Join({p.x, p.y, p.x, p.y});
        return b;
    }
};

// Part of a ring of radius r and thickness w, from angle a0 to a1 (degrees, y down, so
// positive angles turn clockwise on screen), with round ends.
struct Arc {
    float cx, cy, r, w, a0, a1;
    float operator()(float x, float y) const {
        float dx = x - cx, dy = y - cy;
        float a = std::atan2(dy, dx) * Mathf::Rad2Deg;
        float span = a1 - a0;
        float rel = std::fmod(std::fmod(a - a0, 360.0f) + 360.0f, 360.0f);
        if (rel <= span) return std::abs(std::hypot(dx, dy) - r) - w / 2;
        auto end = [&](float deg) {
            float rad = deg * Mathf::Deg2Rad;
            return std::hypot(x - (cx + r * std::cos(rad)), y - (cy + r * std::sin(rad))) - w / 2;
        };
        return std::min(end(a0), end(a1));
    }
    Box bounds() const { return Box{cx - r, cy - r, cx + r, cy + r}.Grow(w / 2); }
};

template <class A, class B>
struct Union {
    A a;
    B b;
    float operator()(float x, float y) const { return std::min(a(x, y), b(x, y)); }
    Box bounds() const { return a.bounds().Join(b.bounds()); }
};

// a with b cut away.
template <class A, class B>
struct Subtract {
    A a;
    B b;
    float operator()(float x, float y) const { return std::max(a(x, y), -b(x, y)); }
    Box bounds() const { return a.bounds(); }
};

template <class A, class B>
struct Intersect {
    A a;
    B b;
    float operator()(float x, float y) const { return std::max(a(x, y), b(x, y)); }
    Box bounds() const { return a.bounds(); }
};

// The shape grown by d pixels (negative shrinks): outlines and shadows.
template <class A>
struct Grow {
    A a;
    float d;
    float operator()(float x, float y) const { return a(x, y) - d; }
    Box bounds() const { return a.bounds().Grow(std::max(d, 0.0f)); }
};

template <class A>
struct Offset {
    A a;
    float dx, dy;
    float operator()(float x, float y) const { return a(x - dx, y - dy); }
    Box bounds() const {
        Box b = a.bounds();
        return {b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy};
    }
};

// Any number of shapes of mixed kinds, joined.
struct Group {
    std::vector<std::function<float(float, float)>> parts;
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    template <class S>
    Group& Add(S shape) {
        box = box.Join(shape.bounds());
        parts.emplace_back(std::move(shape));
        return *this;
    }
    float operator()(float x, float y) const {
        float d = 1e30f;
        for (auto& p : parts) d = std::min(d, p(x, y));
        return d;
    }
    Box bounds() const { return box; }
};

// Regular star or polygon helpers.
std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner, int points,
                                float rotationDegrees = -90);
std::vector<Vector2> RegularPoints(float cx, float cy, float r, int sides,
                                   float rotationDegrees = -90);

}  // namespace engine::art
