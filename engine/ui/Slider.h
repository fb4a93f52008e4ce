#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between minValue and maxValue shown by a fill rectangle (its right anchor follows
// the value) and optionally a handle; dragging along it sets the value while interactable.
class Slider : public Selectable, public IDragHandler {
public:
    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); raises onValueChanged when it changes.
    void SetValue(float v);
    // Sets without raising onValueChanged.
    void SetValueWithoutNotify(float v);
    float minValue() const { return min_; }
    void SetMinValue(float v);
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    RectTransform* fillRect() const;
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* rect);

    Event<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    WeakRef<GameObject> fill_;
    WeakRef<GameObject> handle_;
    Event<float> onValueChanged_;
};

}  // namespace engine
