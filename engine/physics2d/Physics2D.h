#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

// Queries against the active, enabled colliders, in world units. When several colliders
// match, the first is the topmost one: the latest in scene-tree order (later siblings and
// children are drawn on top).
class Physics2D {
public:
    static Collider2D* OverlapPoint(Vector2 worldPoint);
    // Colliders overlapping a box centred at center, rotated by angle degrees. Shapes that
    // only touch along an edge do not overlap.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle);
    // Fills results (cleared first) without allocating once it has grown; returns the count.
    static int OverlapBoxNonAlloc(Vector2 center, Vector2 size, float angle,
                                  std::vector<Collider2D*>& results);
    // The first collider along the ray within distance; a zero direction tests the origin.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e30f);

    static void ResetStatics();

private:
    friend class Collider2D;
    static void Register(Collider2D* c);
    static void Unregister(Collider2D* c);
};

}  // namespace engine
