#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace UIFrame {

enum class SafeSet { ChangeSizeX = 0, ChangeSizeY = 1, OffsetX = 2, OffsetY = 3, OffsetRightX = 4 };

// Keeps a rectangle out of the notch and rounded corners, from the insets the panel manager
// computes. The layout's size and position at start are the base every update starts from.
class UISafeArea : public engine::Component {
public:
    SafeSet safeSet = SafeSet::ChangeSizeY;
    bool addSizeY = false;

    void UpdateTransform();

    // The rectangle for these insets (left, right, top in screen pixels).
    struct Placement {
        engine::Vector2 size;
        engine::Vector2 position;
    };
    static Placement Compute(SafeSet safeSet, bool addSizeY, engine::Vector2 baseSize,
                             engine::Vector2 basePos, int left, int right, int top);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::RectTransform* _rectTransform = nullptr;
    engine::Vector2 _baseSize;
    engine::Vector2 _basePos;
    engine::Connection _orientation;
};

}  // namespace UIFrame
