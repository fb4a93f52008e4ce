/*
 * Hit-tests a canvas by walking its object tree depth first, in the reverse of the order in which
 * it is drawn, so the first graphic that accepts the point is the topmost one. An object can rule
 * out its whole subtree before its children are tried, and its own graphics come last.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {
// Later siblings and children are above earlier ones and their parent, so search in reverse.
Graphic* Search(const GameObject& go, Vector2 point) {
    if (!go.activeInHierarchy()) return nullptr;
    // A group that lets raycasts through removes the whole subtree, including nested groups that
    // do block; a disabled group has no say.
    if (auto* group = go.FirstOfKind<CanvasGroup>();
        group && group->enabled() && !group->blocksRaycasts())
        return nullptr;
    if (auto* mask = go.FirstOfKind<RectMask2D>();
        mask && mask->enabled() && !mask->ScreenRect().Contains(point))
        return nullptr;
    auto& children = go.children();
    // Testing before decrementing lets the unsigned index stop at zero without wrapping.
    for (size_t i = children.size(); i-- > 0;) {
        if (Graphic* hit = Search(*children[i], point)) return hit;
    }
    auto& components = go.components();
    for (size_t i = components.size(); i-- > 0;) {
        Component* c = components[i].get();
        if (!c->HasKind(Component::kGraphic)) continue;
        auto* g = static_cast<Graphic*>(c);
        if (g->enabled() && g->raycastTarget() && g->ContainsScreenPoint(point)) return g;
    }
    return nullptr;
}
}  // namespace

Graphic* GraphicRaycaster::Raycast(Vector2 screenPoint) const {
    if (!isActiveAndEnabled()) return nullptr;
    return Search(gameObject(), screenPoint);
}

}  // namespace engine
