/*
 * Drives the tutorial indicator: step 1 puts it in its starting state at once, while steps 2 and 3
 * slide the fill and the marker to their next stop together.
 */
#include "src/ui/screens/UIGuideStep.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tile::UI {

namespace {

// Both tweens share one duration and ease, so the marker and the edge of the fill travel together;
// the label turns white only when the fill has arrived.
void MoveTo(UIGuideStep& guide, float fill, float markerX, engine::Text* label) {
    // The label may be gone when the fill arrives (the scene left mid-move).
    engine::WeakRef<engine::Text> text(label);
    engine::Tweens::DOFillAmount(guide.imgFill, fill, UIGuideStep::kMoveTime)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([text] {
            if (text) text->SetColor(engine::Color::white());
        });
    engine::Tweens::DOAnchorPosX(guide.imgStep->transform(), markerX, UIGuideStep::kMoveTime)
        .SetEase(engine::Ease::OutQuad);
}

}  // namespace

void UIGuideStep::SetStep(int step) {
    switch (step) {
        case 1: {
            // Moves still running are stopped before the reset, or they would carry on from it and
            // overwrite these values.
            engine::Tweens::Kill(imgFill);
            imgFill->SetFillAmount(0);
            engine::Tweens::Kill(&imgStep->transform());
            engine::Vector2 p = imgStep->transform().anchoredPosition();
            imgStep->transform().SetAnchoredPosition({-140, p.y});
            txtStep1->SetColor(engine::Color::white());
            break;
        }
        case 2:
            MoveTo(*this, 0.57f, 0, txtStep2);
            break;
        case 3:
            MoveTo(*this, 1, 140, txtStep3);
            break;
        // An unknown step is only logged; the indicator stays as it was.
        default:
            engine::Log::Warning(fmt::format("未知的引导步骤：{0}", step));
            break;
    }
}

}  // namespace Tile::UI
