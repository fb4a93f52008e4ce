/*
 * Answers point, box and ray queries against a flat list of registered colliders. Queries walk the
 * whole list and read the shapes afresh, so moved objects need no update step here. Boxes are
 * compared by separating axes, rays by clipping against slabs, and points by the collider's own
 * test. Where a single result is wanted, drawing order picks it, except that a ray prefers the
 * nearest hit first. The list holds bare pointers, so a collider must be unregistered before it is
 * destroyed.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

namespace {
using Quad = std::array<Vector2, 4>;

std::vector<Collider2D*>& Colliders() {
    static std::vector<Collider2D*> list;
    return list;
}

// Overlaps thinner than this (world units) are edges that only touch.
constexpr float kTouchTolerance = 1e-5f;

Quad Box(Vector2 center, Vector2 size, float angle) {
    Affine2D m = Affine2D::TRS(center, angle, {1, 1});
    float hx = size.x / 2, hy = size.y / 2;
    return {m.Apply({-hx, -hy}), m.Apply({-hx, hy}), m.Apply({hx, hy}), m.Apply({hx, -hy})};
}

// Separating axes of two convex quadrilaterals: they overlap unless some edge normal splits
// them by more than the tolerance.
bool QuadsOverlap(const Quad& a, const Quad& b) {
    for (const Quad* q : {&a, &b}) {
        for (size_t i = 0; i < 4; ++i) {
            Vector2 edge = (*q)[(i + 1) % 4] - (*q)[i];
            Vector2 axis{-edge.y, edge.x};
            float len = axis.magnitude();
            if (len == 0) continue;
            axis = axis / len;
            float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
            for (auto& p : a) {
                float d = p.x * axis.x + p.y * axis.y;
                amin = std::min(amin, d), amax = std::max(amax, d);
            }
            for (auto& p : b) {
                float d = p.x * axis.x + p.y * axis.y;
                bmin = std::min(bmin, d), bmax = std::max(bmax, d);
            }
            // Spans 0..2 and 2..5 share 2 - 2 = 0, so this axis separates them; 0..2 and 1.5..5
            // share 0.5, and the next axis decides.
            if (std::min(amax, bmax) - std::max(amin, bmin) <= kTouchTolerance) return false;
        }
    }
    return true;
}

// The sibling-index path from the root, for drawing order.
void TreePath(const GameObject* go, std::vector<int>& path) {
    path.clear();
    for (; go; go = go->parent()) path.push_back(go->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
}

// True when a is drawn above b (later in tree order).
bool Above(const Collider2D* a, const Collider2D* b) {
    static std::vector<int> pa, pb;
    TreePath(&a->gameObject(), pa);
    TreePath(&b->gameObject(), pb);
    // Compared number by number from the root: {0, 2} beats {0, 1, 5}, and {0, 1, 5} beats its own
    // ancestor {0, 1}, so children count as above their parents.
    return pa > pb;
}

template <class Test>
Collider2D* Topmost(Test&& test) {
    Collider2D* best = nullptr;
    for (Collider2D* c : Colliders()) {
        if (!test(*c)) continue;
        if (!best || Above(c, best)) best = c;
    }
    return best;
}

// Distance along a ray (unit direction) to where it enters the quad, or a negative value.
float RayEntry(const Quad& q, Vector2 origin, Vector2 dir, float maxDistance) {
    // tmin to tmax is the stretch of ray still inside the slabs tested so far. Starting tmin at 0
    // makes an origin inside the quad enter at distance 0.
    float tmin = 0, tmax = maxDistance;
    // Two slab pairs: the quad's own axes.
    for (size_t i = 0; i < 2; ++i) {
        Vector2 edge = q[i + 1] - q[i];
        Vector2 n{-edge.y, edge.x};
        float len = n.magnitude();
        if (len == 0) return -1;
        n = n / len;
        // Opposite corners q[i] and q[i + 2] lie on the slab's two faces, which holds for
        // parallelograms such as a transformed box.
        float lo = std::min(n.x * q[i].x + n.y * q[i].y, n.x * q[i + 2].x + n.y * q[i + 2].y);
        float hi = std::max(n.x * q[i].x + n.y * q[i].y, n.x * q[i + 2].x + n.y * q[i + 2].y);
        float o = n.x * origin.x + n.y * origin.y;
        float d = n.x * dir.x + n.y * dir.y;
        if (std::fabs(d) < 1e-12f) {
            if (o < lo || o > hi) return -1;
            continue;
        }
        // With lo = -4, hi = -2, o = 0 and d = -1, the crossings come out as 4 and 2, so they are
        // swapped to enter at 2 and leave at 4.
        float t0 = (lo - o) / d, t1 = (hi - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        tmin = std::max(tmin, t0);
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return -1;
    }
    return tmin;
}
}  // namespace

void Physics2D::Register(Collider2D* c) {
    auto& list = Colliders();
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

void Physics2D::Unregister(Collider2D* c) {
    std::erase(Colliders(), c);
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint) {
    return Topmost([&](const Collider2D& c) { return c.OverlapPoint(worldPoint); });
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle) {
    Quad box = Box(center, size, angle);
    return Topmost([&](const Collider2D& c) { return QuadsOverlap(box, c.WorldCorners()); });
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle) {
    std::vector<Collider2D*> out;
    OverlapBoxNonAlloc(center, size, angle, out);
    return out;
}

int Physics2D::OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angle,
                                  std::vector<Collider2D*>& results) {
    results.clear();
    Quad box = Box(center, size, angle);
    for (Collider2D* c : Colliders()) {
        if (QuadsOverlap(box, c->WorldCorners())) results.push_back(c);
    }
    return static_cast<int>(results.size());
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    RaycastHit2D hit;
    float len = direction.magnitude();
    // Without a direction or a length the ray shrinks to a point test at the origin, and
    // hit.distance is left as constructed.
    if (len == 0 || distance <= 0) {
        hit.collider = OverlapPoint(origin);
        hit.point = origin;
        return hit;
    }
    Vector2 dir = direction / len;
    float best = distance;
    for (Collider2D* c : Colliders()) {
        float t = RayEntry(c->WorldCorners(), origin, dir, distance);
        if (t < 0 || t > best) continue;
        // Ties are common, as colliders around the origin all give 0; the one drawn on top wins.
        if (hit.collider && t == best && !Above(c, hit.collider)) continue;
        best = t;
        hit.collider = c;
    }
    if (hit.collider) {
        hit.distance = best;
        hit.point = origin + dir * best;
    }
    return hit;
}

// Only the list is emptied; colliders still enabled are not found again until they register anew.
void Physics2D::ResetStatics() {
    Colliders().clear();
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Physics2D);
