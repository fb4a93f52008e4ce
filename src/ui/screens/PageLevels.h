#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "src/core/PuzzleData.h"
#include "src/data/AssetRefs.h"
#include "src/ui/framework/UIFullPanel.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Tile {
class SpritesCollection;
}

namespace Tile::UI {

class UILevel_Item;

// A full page of the current journey: its picture with the level numbers, the trophy, and the
// button that starts the current level. No flow of the game opens it; it is in the catalogue.
class PageLevels : public UIFrame::UIFullPanel {
public:
    engine::Button* btnBack = nullptr;
    engine::Button* btnMore = nullptr;
    engine::GameObject* objMoreRedDot = nullptr;
    engine::Button* btnStartLevel = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::GameObject* objTrophyGray = nullptr;
    engine::GameObject* objTrophyLight = nullptr;
    engine::GameObject* objNextJourney = nullptr;
    // The cells are every UILevel_Item below it, in tree order.
    engine::GameObject* levelItemsRoot = nullptr;
    std::shared_ptr<const SpritesCollection> spritesColorBox;
    SpriteRef SpritePitch;
    std::vector<UILevel_Item*> lstLevelItems;

    void Show() override;
    void Hide() override;
    void MakeItems();
    void OnStartLevelClick();

protected:
    void Start() override;

private:
    static constexpr int kColumns = 11;
    // A picture shorter than the grid sits in its middle.
    void CentrePicture();

    std::optional<Tile::PuzzleData> _puzzleData;
    std::optional<engine::Vector2> _rootHome;
};

}  // namespace Tile::UI
