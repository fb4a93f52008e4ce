/*
 * Runs a score count as a tween kept in the caller's handle, writing each whole value to the text
 * and the optional slider.
 */
#include "src/ui/screens/ScoreCountUp.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Tile::UI {

engine::Tween CountScoreUp(engine::Tween& count, const engine::Component& owner, engine::Text& text,
                           int to, float seconds, engine::Slider* slider) {
    // Without this, an earlier count would go on writing to the same text.
    count.Kill();
    count = engine::Tweens::To<int>(0, to, seconds,
                                    [&text, slider](int v) {
                                        text.SetText(std::to_string(v));
                                        if (slider) slider->SetValue(static_cast<float>(v));
                                    })
                .SetEase(engine::Ease::Linear)
                .SetTarget(&owner);
    // Returned so that the caller can chain a completion handler.
    return count;
}

}  // namespace Tile::UI
