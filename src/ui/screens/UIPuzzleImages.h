/*
 * Declares a full panel that fills imagesRoot with copies of imageTemplate, one for each journey
 * that names a picture, and that overrides Show and Hide to handle the ad banner.
 */
#pragma once

#include <vector>

#include "engine/core/Prefab.h"
#include "src/ui/framework/UIFullPanel.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Tile::UI {

class UIPuzzleImage;

// The gallery of every journey's picture.
class UIPuzzleImages : public UIFrame::UIFullPanel {
public:
    engine::Button* btnBack = nullptr;
    engine::GameObject* imagesRoot = nullptr;
    engine::Prefab imageTemplate;
    std::vector<UIPuzzleImage*> lstImages;

    void UpdateImages();
    void Show() override;
    void Hide() override;

protected:
    void Start() override;
};

}  // namespace Tile::UI
