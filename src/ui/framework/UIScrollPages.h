#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"

namespace UIFrame {

// A horizontal pager: the strip follows the finger and settles on a page; a drag of more than
// backRate of a page width turns the page, a shorter one springs back.
class UIScrollPages : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    engine::RectTransform* content = nullptr;
    std::vector<engine::RectTransform*> pages;
    // (0, 0): the first page's size, taken at start.
    engine::Vector2 pageSize{0, 0};
    float backRate = 0.3f;
    float doTime = 0.5f;
    engine::Ease doEase = engine::Ease::OutQuad;
    float backDistance = 0;
    engine::Vector2 totalOffset;
    std::function<void()> onScollBegin;
    std::function<void()> onScollComplete;
    engine::Tween tweenerMove;

    int nowShowPageIndex() const { return _nowShowPageIndex; }
    bool canMoveLeft() const;
    bool canMoveRight() const;

    void SetNowShowPage(int pageIndex, bool anim);
    void UpdateView();
    void OnMoveComplete();

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    engine::Tween MoveToPage();
    int PageCount() const { return static_cast<int>(pages.size()); }

    int _nowShowPageIndex = 0;
};

}  // namespace UIFrame
