/*
 * Moves a content rectangle behind a viewport in response to drags, scroll input and leftover
 * velocity. The input handlers change the content's anchored position at once; LateUpdate then
 * adds spring and inertia motion, samples the velocity of a drag and raises the change event at
 * most once per call. Edges are compared in the viewport's local space, where CalculateOffset
 * gives the correction that closes a gap. Velocity, the drag flag and the previous position carry
 * over between frames.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Critically damped approach to target that keeps its velocity between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // The polynomial approximates exp(-x), so a long frame still decays instead of blowing up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A step that passes the target lands on it with zero velocity, so the spring does not swing
    // back and forth.
    if ((target - current > 0) == (output > target)) {  // overshoot
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

// Dragging past an edge moves less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // The result tends towards viewSize as the pull grows: 100 units past the edge of a 200 unit
    // view give (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}
}  // namespace

RectTransform* ScrollRect::content() const {
    GameObject* go = content_.get();
    return go ? &go->transform() : nullptr;
}

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content ? &content->gameObject() : nullptr;
}

RectTransform* ScrollRect::viewport() const {
    GameObject* go = viewport_.get();
    return go ? &go->transform() : &transform();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = viewport ? &viewport->gameObject() : nullptr;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Rect r = viewport()->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content();
    // Without content the bounds equal the view, which leaves no gap and nothing hidden.
    if (!c) return ViewBounds();
    RectTransform* viewRect = viewport();
    auto corners = c->GetWorldCorners();
    // Every corner is converted, because rotation can make any of them the extreme one.
    Vector2 lo = viewRect->InverseTransformPoint(corners[0]), hi = lo;
    for (auto& w : corners) {
        Vector2 p = viewRect->InverseTransformPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, grown about its pivot.
    Bounds view = ViewBounds();
    Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // With a 300 unit view, 200 unit content and a pivot of 1, the whole excess of 100 goes to
        // the low side. Otherwise small content could show gaps on both sides at once.
        float excess = At(view.size(), axis) - (At(hi, axis) - At(lo, axis));
        if (excess > 0) {
            float p = At(pivot, axis);
            At(lo, axis) -= excess * p;
            At(hi, axis) += excess * (1 - p);
        }
    }
    return {lo, hi};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content()) return offset;
    Bounds view = ViewBounds(), cb = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // Testing the shifted bounds checks a move before it is made. For a view of 0 to 100 and
        // content of -50 to 150, a delta of 70 puts lo at 20 and gives an offset of -20.
        float lo = At(cb.min, axis) + At(delta, axis);
        float hi = At(cb.max, axis) + At(delta, axis);
        if (lo > At(view.min, axis))
            At(offset, axis) = At(view.min, axis) - lo;
        else if (hi < At(view.max, axis))
            At(offset, axis) = At(view.max, axis) - hi;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    // An axis that is switched off keeps its present position, whatever the caller computed.
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p == now) return;
    c->SetAnchoredPosition(p);
}

bool ScrollRect::LocalCursor(Vector2 screenPoint, Vector2& local) const {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport(), screenPoint,
                                                                    local);
}

float ScrollRect::NormalizedAxis(int axis) const {
    if (!content()) return 0;
    Bounds view = ViewBounds(), cb = ContentBounds();
    float hidden = At(cb.size(), axis) - At(view.size(), axis);
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    if (hidden <= 0) return At(view.min, axis) > At(cb.min, axis) ? 1.0f : 0.0f;
    return (At(view.min, axis) - At(cb.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* c = content();
    if (!c) return;
    Bounds view = ViewBounds(), cb = ContentBounds();
    float hidden = At(cb.size(), axis) - At(view.size(), axis);
    // This inverts NormalizedAxis: a view of 0 to 100 over content of 300 hides 200, so 0.25 wants
    // the content's low edge at -50. The value is not limited to 0..1.
    float wantedMin = At(view.min, axis) - value * hidden;
    Vector2 p = c->anchoredPosition();
    float moved = At(p, axis) + wantedMin - At(cb.min, axis);
    // A real jump drops the velocity on both axes, so inertia does not carry the content away from
    // the requested place.
    if (std::fabs(At(p, axis) - moved) > 0.01f) {
        At(p, axis) = moved;
        c->SetAnchoredPosition(p);
        velocity_ = {};
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedAxis(0), NormalizedAxis(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedAxis(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedAxis(0, v);
}

float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedAxis(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedAxis(1, v);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content()) return;
    // From where the drag began, so crossing the threshold does not make the content jump.
    if (!LocalCursor(eventData.position, pointerStartLocal_)) return;
    // Both start values stay fixed for the whole drag.
    contentStartPosition_ = content()->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerButton::Left || !content()) return;
    Vector2 local;
    if (!LocalCursor(eventData.position, local)) return;
    // Measuring from the start of the drag, not from the last event, keeps edge corrections from
    // building up.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            // The position sits on the edge by now, and this gives back part of the overshoot: an
            // offset of -100 in a 200 unit view leaves the content about 43 past it.
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), At(view.size(), axis));
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content()) return;
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1;
    // A rect with one scrolling axis takes the larger component, so sideways input still scrolls a
    // vertical list: (3, -1) is (3, 1) after the flip and becomes (0, 3).
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content()->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass the edge here; LateUpdate draws it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content()->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // The first LateUpdate after this only records the position and raises no event.
    hasPrev_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                At(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed,
                               elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, half
                // a second keeps about 0.37 of the velocity.
                At(velocity_, axis) *= std::pow(decelerationRate, dt);
                // Without this cut the velocity would keep shrinking for a long time and the block
                // would go on running every frame.
                if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // prevPosition_ still holds the last recorded position, so this has to come before the
        // update below.
        Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
    }
    Vector2 now = c->anchoredPosition();
    if (!hasPrev_ || now != prevPosition_) {
        // The position was read before the handlers run, so content moved by a handler is noticed
        // in the next LateUpdate.
        if (hasPrev_) onValueChanged_.Invoke(normalizedPosition());
        prevPosition_ = now;
        hasPrev_ = true;
    }
}

}  // namespace engine
