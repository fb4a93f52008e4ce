#pragma once

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Tile {

// Colour, alpha and fill tweens on UI graphics, tied to the graphic: Tweens::Kill(graphic)
// ends them and a destroyed graphic is never touched.
inline engine::Tween DOColor(engine::Graphic* g, engine::Color to, float duration) {
    return engine::Tweens::To<engine::Color>([g] { return g->color(); },
                                             [g](engine::Color c) { g->SetColor(c); }, to, duration)
        .SetTarget(g);
}

inline engine::Tween DOFade(engine::Graphic* g, float alpha, float duration) {
    return engine::Tweens::To<float>([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); },
                                     alpha, duration)
        .SetTarget(g);
}

inline engine::Tween DOFillAmount(engine::Image* image, float to, float duration) {
    return engine::Tweens::To<float>([image] { return image->fillAmount(); },
                                     [image](float v) { image->SetFillAmount(v); }, to, duration)
        .SetTarget(image);
}

}  // namespace Tile
