/*
 * Turns one draw command into vertices and triangle indices. The source region is chosen first,
 * then the mode lays out boxes or a fan of triangles in the rectangle's unrotated space, and
 * Placer rotates each point, scales its texture pixels to 0..1 and appends it. Local y runs up
 * while texture rows run down, so a rectangle's bottom edge is paired with the source's yMax.
 * Indices count from the start of the vertex vector, so several commands can share one pair of
 * vectors.
 */
#include "engine/render/QuadGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Local space: origin at the rectangle's bottom-left, y up, before rotation.
class Placer {
public:
    // Keeps references to the output vectors, so it must not outlive them.
    Placer(const DrawCommand& cmd, Vector2 textureSize, std::vector<QuadVertex>& v,
           std::vector<int>& i)
        : rect_(cmd.rect), tex_(textureSize), v_(v), i_(i) {
        float r = cmd.rotation * Mathf::Deg2Rad;
        cos_ = std::cos(r);
        sin_ = std::sin(r);
    }
    // A vertex at local (x, y) with texture pixel (u, v).
    int Vertex(float x, float y, float u, float v) {
        float cx = x - rect_.width / 2, cy = y - rect_.height / 2;
        Vector2 c = rect_.center();
        // Rotation is about the centre: in a 100 x 50 rectangle turned by 90 degrees, the
        // bottom-left corner, (-50, -25) from the centre, lands at (25, -50) from it.
        Vector2 p{c.x + cx * cos_ - cy * sin_, c.y + cx * sin_ + cy * cos_};
        // A texture size of zero gives coordinate 0 instead of a division by zero.
        Vector2 uv{tex_.x > 0 ? u / tex_.x : 0, tex_.y > 0 ? v / tex_.y : 0};
        v_.push_back({p, uv});
        return static_cast<int>(v_.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        i_.push_back(a);
        i_.push_back(b);
        i_.push_back(c);
    }
    // Local box (x0, y0)-(x1, y1) with texture box (u0, v0)-(u1, v1); v0 belongs to y0.
    void Box(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        // Empty boxes add nothing, so Sliced can pass zero-width borders and the fills an amount
        // of 0 without checks of their own.
        if (x1 <= x0 || y1 <= y0) return;
        int a = Vertex(x0, y0, u0, v0), b = Vertex(x0, y1, u0, v1);
        int c = Vertex(x1, y1, u1, v1), d = Vertex(x1, y0, u1, v0);
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

private:
    Rect rect_;
    Vector2 tex_;
    std::vector<QuadVertex>& v_;
    std::vector<int>& i_;
    float cos_ = 1, sin_ = 0;
};

// The sprite region, or the whole texture for raw images without one.
Rect SourceOf(const DrawCommand& cmd, Vector2 tex) {
    // Both sides must be positive; otherwise the whole texture is used.
    if (cmd.source.width > 0 && cmd.source.height > 0) return cmd.source;
    return {0, 0, tex.x, tex.y};
}

// Cuts the rectangle at four x and four y positions into nine boxes: the corners keep their scaled
// border size, the edges stretch one way and the middle both ways.
void Sliced(const DrawCommand& cmd, const Rect& src, Placer& p) {
    const float* border = cmd.sprite ? cmd.sprite->border : nullptr;
    float l = border ? border[0] : 0, b = border ? border[1] : 0;
    float r = border ? border[2] : 0, t = border ? border[3] : 0;
    float w = cmd.rect.width, h = cmd.rect.height, s = cmd.borderScale;
    // Borders shrink together when the rectangle is smaller than both of them.
    float sx = (l + r) * s > w && l + r > 0 ? w / ((l + r) * s) : 1.0f;
    float sy = (b + t) * s > h && b + t > 0 ? h / ((b + t) * s) : 1.0f;
    // Borders of 20 and 20 at scale 1 in a rectangle 30 wide give sx = 0.75, so the cuts are 0,
    // 15, 15, 30 and the middle column vanishes.
    const float xs[4] = {0, l * s * sx, w - r * s * sx, w};
    const float ys[4] = {0, b * s * sy, h - t * s * sy, h};
    // The source is cut at the unshrunk borders, so a shrunken border shows its whole picture,
    // squeezed.
    const float us[4] = {src.x, src.x + l, src.xMax() - r, src.xMax()};
    const float vs[4] = {src.yMax(), src.yMax() - b, src.y + t, src.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            p.Box(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
}

// The point where a ray from the centre at angle a (degrees, y up) leaves the rectangle.
Vector2 EdgePoint(float a, float hw, float hh) {
    float r = a * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    // The nearer pair of sides is hit first. A ray parallel to a pair never meets it, so that
    // distance is made huge. With hw 50 and hh 25, angle 0 gives t = 50 and the point (100, 25),
    // counted from the bottom-left.
    float t = std::min(std::abs(c) > 1e-6f ? hw / std::abs(c) : 1e30f,
                       std::abs(s) > 1e-6f ? hh / std::abs(s) : 1e30f);
    return {hw + c * t, hh + s * t};
}

// Builds a fan around the centre whose rim points are the start, the corners passed and the end.
// Without the corners, a triangle would cut straight across them.
void Radial(const DrawCommand& cmd, const Rect& src, Placer& p) {
    float w = cmd.rect.width, h = cmd.rect.height, hw = w / 2, hh = h / 2;
    static constexpr float kOrigin[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = kOrigin[std::clamp(cmd.fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill sweeps negatively.
    float sweep = 360 * Mathf::Clamp01(cmd.fillAmount) * (cmd.fillClockwise ? -1 : 1);
    auto uvAt = [&](Vector2 q, float& u, float& v) {
        u = src.x + q.x / w * src.width;
        v = src.yMax() - q.y / h * src.height;
    };
    float corner = std::atan2(hh, hw) * Mathf::Rad2Deg;
    const float corners[4] = {corner, 180 - corner, 180 + corner, 360 - corner};
    std::vector<float> angles{start};
    // Rectangle corners passed on the way, in sweep order.
    float dir = sweep < 0 ? -1.0f : 1.0f;
    std::vector<float> passed;
    for (float c : corners) {
        // Distance from the start to the corner along the sweep, folded into 0..360; the second
        // fmod is needed because the first keeps a negative sign. In a square filled clockwise
        // from the bottom, the corner at 225 gives -315, then 45, so the bottom-left corner comes
        // first.
        float rel = std::fmod(std::fmod((c - start) * dir, 360.0f) + 360.0f, 360.0f);
        // A corner exactly at the start or end is left out, as that point is added anyway.
        if (rel > 0 && rel < std::abs(sweep)) passed.push_back(rel);
    }
    std::sort(passed.begin(), passed.end());
    for (float rel : passed) angles.push_back(start + rel * dir);
    angles.push_back(start + sweep);
    float u, v;
    uvAt({hw, hh}, u, v);
    int centre = p.Vertex(hw, hh, u, v);
    int prev = -1;
    for (float a : angles) {
        Vector2 q = EdgePoint(a, hw, hh);
        uvAt(q, u, v);
        int cur = p.Vertex(q.x, q.y, u, v);
        // The winding follows the fill direction, so counter-clockwise fills wind the opposite way
        // to Box.
        if (prev >= 0) p.Triangle(centre, prev, cur);
        prev = cur;
    }
}

}  // namespace

void BuildQuadGeometry(const DrawCommand& cmd, Vector2 textureSize,
                       std::vector<QuadVertex>& vertices, std::vector<int>& indices) {
    Placer p(cmd, textureSize, vertices, indices);
    Rect src = SourceOf(cmd, textureSize);
    float w = cmd.rect.width, h = cmd.rect.height, f = Mathf::Clamp01(cmd.fillAmount);
    switch (cmd.mode) {
        case QuadMode::Simple:
            p.Box(0, 0, w, h, src.x, src.yMax(), src.xMax(), src.y);
            break;
        case QuadMode::Sliced:
            Sliced(cmd, src, p);
            break;
        case QuadMode::FilledHorizontal:
            // The picture is cropped with the rectangle, not squeezed: a quarter fill from the
            // right of a 200 wide rectangle covers x 150 to 200 and the last quarter of the
            // source.
            if (cmd.fillOrigin == 1)
                p.Box(w * (1 - f), 0, w, h, src.xMax() - src.width * f, src.yMax(), src.xMax(),
                      src.y);
            else
                p.Box(0, 0, w * f, h, src.x, src.yMax(), src.x + src.width * f, src.y);
            break;
        case QuadMode::FilledVertical:
            if (cmd.fillOrigin == 1)
                p.Box(0, h * (1 - f), w, h, src.x, src.y + src.height * f, src.xMax(), src.y);
            else
                p.Box(0, 0, w, h * f, src.x, src.yMax(), src.xMax(), src.yMax() - src.height * f);
            break;
        case QuadMode::FilledRadial360:
            // A full circle is just the rectangle, so two triangles do; an amount of 0 adds
            // nothing.
            if (f >= 1)
                p.Box(0, 0, w, h, src.x, src.yMax(), src.xMax(), src.y);
            else if (f > 0)
                Radial(cmd, src, p);
            break;
    }
}

void BuildPlacedQuad(const DrawCommand& cmd, Vector2 offset, Vector2 size,
                     std::vector<QuadVertex>& vertices, std::vector<int>& indices) {
    // A texture size of 1 x 1 lets Box take coordinates that are already 0..1.
    Placer p(cmd, {1, 1}, vertices, indices);
    p.Box(offset.x, offset.y, offset.x + size.x, offset.y + size.y, 0, 1, 1, 0);
}

}  // namespace engine
