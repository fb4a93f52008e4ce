/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle. Pointer
 * input becomes a fraction of the slider's width, then a value, and passes through Set like the
 * other value and range changes. Set stores the value and moves the visuals before it raises the
 * event, so listeners see both up to date.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // The old value is put through Set again, since the new limit may exclude it.
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(min_, max_, t));
}

RectTransform* Slider::fillRect() const {
    GameObject* go = fill_.get();
    return go ? &go->transform() : nullptr;
}

void Slider::SetFillRect(RectTransform* rect) {
    fill_ = rect ? &rect->gameObject() : nullptr;
    UpdateVisuals();
}

RectTransform* Slider::handleRect() const {
    GameObject* go = handle_.get();
    return go ? &go->transform() : nullptr;
}

void Slider::SetHandleRect(RectTransform* rect) {
    handle_ = rect ? &rect->gameObject() : nullptr;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    // The limits may be given in reverse order, and std::clamp requires the lower one first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    float clamped = std::clamp(v, lo, hi);
    if (wholeNumbers_) clamped = std::round(clamped);
    bool changed = clamped != value_;
    value_ = clamped;
    // This runs even for an unchanged value, because a new range moves its fraction.
    UpdateVisuals();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect()) {
        fill->SetAnchorMin({0, fill->anchorMin().y});
        fill->SetAnchorMax({t, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect()) {
        handle->SetAnchorMin({t, handle->anchorMin().y});
        handle->SetAnchorMax({t, handle->anchorMax().y});
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(transform(), screenPoint, local))
        return;
    Rect r = transform().rect();
    if (r.width <= 0) return;
    // With r.x at -100 and a width of 200, a local x of 50 gives 0.75, which is 7.5 in a range of
    // 0 to 10.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) SetFromPointer(eventData.position);
}

}  // namespace engine
