#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Scrolls its content rectangle inside a viewport by dragging, with inertia after release and
// an elastic pull back when dragged past the content's edges. Put a RectMask2D on the
// viewport to clip the content.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const;
    void SetContent(RectTransform* content);
    // The visible area; the scroll rect's own rectangle when unset.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);

    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to settle back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 1;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // 0 is the left/bottom end, 1 the right/top end of the scroll range.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);

    // Raised with the normalized position whenever the content moves.
    Event<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;  // in the viewport's local space
    // How far the content must move so it no longer leaves empty space (for a content moved
    // by delta).
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    bool LocalCursor(Vector2 screenPoint, Vector2& local) const;
    void SetNormalizedAxis(int axis, float value);
    float NormalizedAxis(int axis) const;

    WeakRef<GameObject> content_;
    WeakRef<GameObject> viewport_;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
    Event<Vector2> onValueChanged_;
};

}  // namespace engine
