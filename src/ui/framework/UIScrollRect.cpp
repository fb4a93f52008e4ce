/*
 * Decides for each drag whether this view scrolls or its parentScroll does. Start fixes the view's
 * own direction, and OnBeginDrag stores the direction of the first movement. HandsOn compares the
 * two, and the drag and wheel handlers pass the event on when they differ. The stored direction
 * holds until the next begin, so the begin, move and end of one drag reach the same receiver.
 */
#include "src/ui/framework/UIScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace UIFrame {

void UIScrollRect::Start() {
    // A pager around it may have claimed it already.
    if (!parentScroll && gameObject().parent()) {
        // The search starts at the parent, because this object is itself a ScrollRect and would be
        // found first.
        if (auto* outer = gameObject().parent()->GetComponentInParent<engine::ScrollRect>())
            parentScroll = &outer->gameObject();
    }
    // Read once here; a view with horizontal set counts as horizontal even if it can scroll
    // vertically too.
    _direction = horizontal ? Direction::Horizontal : Direction::Vertical;
}

void UIScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    if (parentScroll) {
        // A tie counts as vertical: a delta of (5, 5) scrolls a vertical list and is handed on by
        // a horizontal one.
        _beginDirection = std::fabs(eventData.delta.x) > std::fabs(eventData.delta.y)
                              ? Direction::Horizontal
                              : Direction::Vertical;
    }
    if (HandsOn()) {
        engine::EventSystem::Execute<engine::IBeginDragHandler>(
            parentScroll, [&](engine::IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
        return;
    }
    ScrollRect::OnBeginDrag(eventData);
}

void UIScrollRect::OnDrag(engine::PointerEventData& eventData) {
    if (HandsOn()) {
        engine::EventSystem::Execute<engine::IDragHandler>(
            parentScroll, [&](engine::IDragHandler& h) { h.OnDrag(eventData); });
        return;
    }
    ScrollRect::OnDrag(eventData);
}

void UIScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    if (HandsOn()) {
        engine::EventSystem::Execute<engine::IEndDragHandler>(
            parentScroll, [&](engine::IEndDragHandler& h) { h.OnEndDrag(eventData); });
        return;
    }
    ScrollRect::OnEndDrag(eventData);
}

void UIScrollRect::OnScroll(engine::PointerEventData& eventData) {
    if (HandsOn()) {
        engine::EventSystem::Execute<engine::IScrollHandler>(
            parentScroll, [&](engine::IScrollHandler& h) { h.OnScroll(eventData); });
        return;
    }
    ScrollRect::OnScroll(eventData);
}

void UIScrollRect::BackToStart() {
    SetNormalizedPosition({0, 0});
    if (content()) content()->SetAnchoredPosition({0, 0});
}

void UIScrollRect::ScrollToObject(engine::GameObject* obj, engine::Vector2 offset) {
    // The position is relative to the direct parent, so deeper descendants of content are refused.
    if (!obj || !content() || obj->parent() != &content()->gameObject()) return;
    engine::Vector2 p = obj->transform().anchoredPosition();
    // Moving content by the negated child position brings the child to offset: a child at y -600
    // in a vertical view with offset (0, 0) puts content at y 600. The other axis is set to the
    // offset's value.
    content()->SetAnchoredPosition(horizontal ? offset + engine::Vector2{-p.x, 0}
                                              : offset + engine::Vector2{0, -p.y});
}

}  // namespace UIFrame
