#pragma once

#include "engine/ui/ScrollRect.h"

namespace UIFrame {

// A scroll view inside another scroller: a drag that begins across its own direction goes to
// the scroller around it instead (a vertical list inside a horizontal pager).
class UIScrollRect : public engine::ScrollRect {
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    // The object that receives the drags handed on; found at start when not set before.
    engine::GameObject* parentScroll = nullptr;

    void BackToStart();
    void ScrollToObject(engine::GameObject* obj, engine::Vector2 offset);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnScroll(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    bool HandsOn() const { return parentScroll && _beginDirection != _direction; }

    Direction _direction = Direction::Vertical;
    Direction _beginDirection = Direction::Vertical;
};

}  // namespace UIFrame
