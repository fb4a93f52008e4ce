#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventHandlers.h"

namespace UIFrame {

enum class ScollWay { Left = 0, Right = 1 };

// An endless carousel of three items (left, centre, right): a long enough drag turns it one
// item and rotates the items so the centre one is always in the middle.
class UIScrollLoop : public engine::Component,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    bool horizontal = true;
    bool canMoveLeft = true;
    bool canMoveRight = true;
    engine::RectTransform* content = nullptr;
    std::vector<engine::RectTransform*> items;  // exactly three
    float backRate = 0.3f;
    float doTime = 0.5f;
    engine::Ease doEase = engine::Ease::OutQuad;
    engine::Vector2 size{0, 0};
    float backDistance = 0;
    std::function<void(ScollWay)> onScollComplete;

    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    void Complete(ScollWay way);
};

}  // namespace UIFrame
