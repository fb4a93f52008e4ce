/*
 * Builds tweens that read a picture's current alpha or fill and drive it to the given value. A
 * null picture yields an empty tween.
 */
#include "src/ui/framework/UITweens.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace UIFrame {

engine::Tween FadeGraphic(engine::Graphic* graphic, float alpha, float duration) {
    if (!graphic) return {};
    return engine::Tweens::To<float>([graphic] { return graphic->alpha(); },
                                     [graphic](float a) { graphic->SetAlpha(a); }, alpha, duration)
        .SetTarget(graphic);
}

engine::Tween FillImage(engine::Image* image, float fill, float duration) {
    if (!image) return {};
    return engine::Tweens::To<float>([image] { return image->fillAmount(); },
                                     [image](float v) { image->SetFillAmount(v); }, fill, duration)
        .SetTarget(image);
}

}  // namespace UIFrame
