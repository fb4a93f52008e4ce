#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace UIFrame {
class UIScrollPages;
}

namespace Tile::UI {

class UILevelsPuzzle;

// The journey carousel of the home screen: three pages of pictures, the current journey's
// among them, with page dots and the gallery button.
class UIHomeLevels : public engine::Component {
public:
    static constexpr int kPages = 3;

    engine::Button* btnMore = nullptr;
    engine::GameObject* objMoreRedDot = nullptr;
    std::vector<engine::GameObject*> lstPages;
    engine::GameObject* objPageSelect = nullptr;
    UIFrame::UIScrollPages* uiScrollPages = nullptr;
    std::vector<UILevelsPuzzle*> lstLevelsPuzzles;

    int nowPuzzleIndex() const { return _nowPuzzleIndex; }

    void UpdateView();
    void NextJourney();
    void OnNextJourneyEnd();

protected:
    void Start() override;

private:
    void OnScrollComplete();
    void MovePageSelect(int page);

    bool _updated = false;
    bool _waitNextJourneyEnd = false;
    int _nowPuzzleIndex = 0;
};

}  // namespace Tile::UI
