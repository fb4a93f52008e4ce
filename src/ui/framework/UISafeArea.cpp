/*
 * Fits a rectangle to the screen insets that UISystem keeps in static fields. Start records the
 * layout's own size and position, places the rectangle once and subscribes to the orientation
 * event. Each event runs UpdateTransform, which feeds the recorded base and the current insets to
 * Compute. Because the base is never overwritten by a result, repeated orientation changes do not
 * add up.
 */
#include "src/ui/framework/UISafeArea.h"

#include "engine/core/RectTransform.h"
#include "src/ui/framework/UISystem.h"

namespace UIFrame {

UISafeArea::Placement UISafeArea::Compute(SafeSet safeSet, bool addSizeY, engine::Vector2 baseSize,
                                          engine::Vector2 basePos, int left, int right, int top) {
    using V = engine::Vector2;
    auto f = [](int v) { return static_cast<float>(v); };
    switch (safeSet) {
        case SafeSet::ChangeSizeX:
            // The half shift keeps the far edge of a centre-pivoted rectangle still: width 1000
            // with left 80 gives width 920 and x +40, so the right edge stays at 500. A positive
            // left inset wins over the right one.
            if (left > 0) return {{baseSize.x - f(left), baseSize.y}, basePos + V{f(left / 2), 0}};
            if (right > 0)
                return {{baseSize.x - f(right), baseSize.y}, basePos - V{f(right / 2), 0}};
            return {baseSize, basePos};
        case SafeSet::ChangeSizeY:
            if (addSizeY) return {{baseSize.x, baseSize.y + f(top)}, basePos};
            return {{baseSize.x, baseSize.y - f(top)}, basePos - V{0, f(top / 2)}};
        case SafeSet::OffsetX:
            return {baseSize, basePos + V{f(left), 0}};
        case SafeSet::OffsetY:
            return {baseSize, basePos - V{0, f(top)}};
        case SafeSet::OffsetRightX:
            return {baseSize, basePos - V{f(right), 0}};
    }
    return {baseSize, basePos};
}

void UISafeArea::Start() {
    if (UISystem::safeAreaTopSize() == 0 && UISystem::safeAreaLeftSize() == 0 &&
        UISystem::safeAreaRightSize() == 0)
        return;
    _rectTransform = &transform();
    _baseSize = _rectTransform->sizeDelta();
    _basePos = _rectTransform->anchoredPosition();
    UpdateTransform();
    if (UISystem* system = UISystem::Instance())
        _orientation = system->onScreenOrientationChanged.Connect([this] { UpdateTransform(); });
}

void UISafeArea::OnDestroy() {
    _orientation.Disconnect();
}

void UISafeArea::UpdateTransform() {
    // Null when Start returned early because all three insets were zero.
    if (!_rectTransform) return;
    Placement p = Compute(safeSet, addSizeY, _baseSize, _basePos, UISystem::safeAreaLeftSize(),
                          UISystem::safeAreaRightSize(), UISystem::safeAreaTopSize());
    _rectTransform->SetSizeDelta(p.size);
    _rectTransform->SetAnchoredPosition(p.position);
}

}  // namespace UIFrame
