/*
 * Turns a strip of three items by dragging. OnDrag moves content with the pointer, and OnEndDrag
 * tweens it either one item width to the side or back to zero. When a turning tween ends, Complete
 * rotates the item list and the sibling order, puts content back at zero and reports the
 * direction. Each drag thus starts again from the same position.
 */
#include "src/ui/framework/UIScrollLoop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "src/ui/framework/CanvasUnits.h"

namespace UIFrame {

namespace {
constexpr size_t kItems = 3;
}

void UIScrollLoop::Start() {
    if (items.size() != kItems) {
        engine::Log::Warning("[UIScrollLoop] needs exactly three items: " + gameObject().name());
    }
    if (size == engine::Vector2{0, 0} && !items.empty()) size = items.front()->sizeDelta();
    // With backRate 0.3 and an item 1000 wide, the drag must pass 300; exactly 300 springs back.
    backDistance = backRate * size.x;
}

void UIScrollLoop::OnDrag(engine::PointerEventData& eventData) {
    if (!horizontal) return;
    float next = content->anchoredPosition().x + PixelsToCanvas(*this, eventData.delta).x;
    // The sign belongs to the resulting position, not to this step, so content already pulled
    // aside can still be dragged back towards zero in a barred direction.
    if (next < 0 && !canMoveLeft) return;
    if (next > 0 && !canMoveRight) return;
    content->SetAnchoredPosition({next, content->anchoredPosition().y});
}

void UIScrollLoop::OnEndDrag(engine::PointerEventData&) {
    float x = content->anchoredPosition().x;
    engine::Tweens::Kill(content);
    if (x < -backDistance) {
        engine::Tweens::DOAnchorPosX(*content, -size.x, doTime).SetEase(doEase).OnComplete([this] {
            Complete(ScollWay::Left);
        });
    } else if (x > backDistance) {
        engine::Tweens::DOAnchorPosX(*content, size.x, doTime).SetEase(doEase).OnComplete([this] {
            Complete(ScollWay::Right);
        });
    } else {
        engine::Tweens::DOAnchorPosX(*content, 0, doTime).SetEase(doEase);
    }
}

void UIScrollLoop::Complete(ScollWay way) {
    if (items.size() == kItems) {
        if (way == ScollWay::Left) {
            engine::RectTransform* first = items.front();
            // Turning left makes A, B, C into B, C, A: C, which slid in, is now the middle item.
            // List and sibling order change together, since the next turn picks its item from the
            // list.
            first->gameObject().SetSiblingIndex(2);
            items.erase(items.begin());
            items.push_back(first);
        } else {
            engine::RectTransform* last = items.back();
            last->gameObject().SetSiblingIndex(0);
            items.pop_back();
            items.insert(items.begin(), last);
        }
    }
    content->SetAnchoredPosition({0, 0});
    if (onScollComplete) onScollComplete(way);
}

}  // namespace UIFrame
