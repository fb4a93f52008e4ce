/*
 * Puts a stretched background image with a vertical gradient on a canvas, giving the gradient its
 * image, direction and colours before CheckRefs runs.
 */
#include "src/scenes/SceneBackground.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/core/BgGradient.h"

namespace Tile::Scenes {

void BuildSceneBackground(engine::GameObject& canvas) {
    auto* bg = engine::GameObject::Create("Background", &canvas);
    bg->transform().SetStretch();
    auto* image = bg->AddComponent<engine::Image>();
    // Being no raycast target, the full-size image takes no touches itself.
    image->SetRaycastTarget(false);
    auto* gradient = bg->AddComponent<BgGradient>();
    gradient->bgImage = image;
    gradient->gradientType = BgGradient::GradientType::Vertical;
    // Deep indigo at the bottom, lighter violet-blue at the top.
    gradient->startColor = engine::Color::FromRgb(0x1B1F4B);
    gradient->endColor = engine::Color::FromRgb(0x4A5FC1);
    // A flat colour that lies between the two gradient ends in every channel.
    image->SetColor(engine::Color::FromRgb(0x2E3A86));
    gradient->CheckRefs();
}

}  // namespace Tile::Scenes
