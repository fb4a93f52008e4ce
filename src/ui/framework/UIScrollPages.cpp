/*
 * Moves a strip of pages and settles it on one of them. A drag begins by stopping the running
 * tween and activating the pages, OnDrag moves the strip while adding up the accepted distance,
 * and OnEndDrag picks the page and starts the settling tween. OnMoveComplete then leaves just the
 * current page active. The page index is the shared state: it sets the tween's target, the drag
 * limits and the visible page.
 */
#include "src/ui/framework/UIScrollPages.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "src/ui/framework/CanvasUnits.h"
#include "src/ui/framework/UIScrollRect.h"

namespace UIFrame {

bool UIScrollPages::canMoveLeft() const {
    // Moving the strip left brings in the next page, so this is false on the last page and with no
    // pages.
    return _nowShowPageIndex >= 0 && _nowShowPageIndex < PageCount() - 1;
}

bool UIScrollPages::canMoveRight() const {
    return _nowShowPageIndex > 0 && _nowShowPageIndex < PageCount();
}

void UIScrollPages::Start() {
    if (pageSize == engine::Vector2{0, 0} && !pages.empty()) pageSize = pages.front()->sizeDelta();
    backDistance = backRate * pageSize.x;
    for (auto* page : pages) {
        // The pager is not a ScrollRect, so the inner views' own search in Start would not find
        // it; it has to claim them here.
        for (auto* inner : page->gameObject().GetComponentsInChildren<UIScrollRect>(true))
            inner->parentScroll = &gameObject();
    }
    UpdateView();
}

void UIScrollPages::UpdateView() {
    for (int i = 0; i < PageCount(); ++i) pages[i]->gameObject().SetActive(i == _nowShowPageIndex);
}

engine::Tween UIScrollPages::MoveToPage() {
    // Page i rests at minus i page widths: page 2 of width 1000 at x -2000.
    return engine::Tweens::DOAnchorPosX(*content,
                                        -pageSize.x * static_cast<float>(_nowShowPageIndex), doTime)
        .SetEase(doEase)
        .SetTarget(this)
        .OnComplete([this] { OnMoveComplete(); });
}

void UIScrollPages::SetNowShowPage(int pageIndex, bool anim) {
    if (pageIndex < 0 || pageIndex >= PageCount()) return;
    _nowShowPageIndex = pageIndex;
    if (!anim) {
        auto p = content->anchoredPosition();
        content->SetAnchoredPosition({-pageSize.x * static_cast<float>(pageIndex), p.y});
        return;
    }
    // Pages passed during the slide must be visible; OnMoveComplete hides them again.
    for (auto* page : pages) page->gameObject().SetActive(true);
    tweenerMove.Kill();
    tweenerMove = MoveToPage();
}

void UIScrollPages::OnBeginDrag(engine::PointerEventData&) {
    tweenerMove.Kill();
    tweenerMove = {};
    for (auto* page : pages) page->gameObject().SetActive(true);
    totalOffset = {};
    if (onScollBegin) onScollBegin();
}

void UIScrollPages::OnDrag(engine::PointerEventData& eventData) {
    float d = PixelsToCanvas(*this, eventData.delta).x;
    float next = totalOffset.x + d;
    if (next < 0 && !canMoveLeft()) return;
    if (next > 0 && !canMoveRight()) return;
    content->SetAnchoredPosition(content->anchoredPosition() + engine::Vector2{d, 0});
    // A refused step is not counted, so the total stays equal to what the strip really moved.
    totalOffset.x += d;
}

void UIScrollPages::OnEndDrag(engine::PointerEventData&) {
    // With a threshold of 300, a total of -350 goes to the next page and -250 returns to the
    // current one. One drag turns at most one page, however long it is.
    if (totalOffset.x < -backDistance && canMoveLeft()) {
        ++_nowShowPageIndex;
    } else if (totalOffset.x > backDistance && canMoveRight()) {
        --_nowShowPageIndex;
    }
    tweenerMove = MoveToPage();
}

void UIScrollPages::OnMoveComplete() {
    // Cleared before the callback, so a tween that the callback starts through SetNowShowPage is
    // not wiped.
    tweenerMove = {};
    UpdateView();
    if (onScollComplete) onScollComplete();
}

}  // namespace UIFrame
