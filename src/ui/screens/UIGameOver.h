#pragma once

#include "src/ui/screens/UIEndScoreDialog.h"

namespace Tile::UI {

// The classic end screen without a new record.
class UIGameOver : public UIEndScoreDialog {
public:
    engine::Text* txtBestScore = nullptr;
    engine::Button* btnRankingList = nullptr;
    // Present; nothing is attached to it.
    engine::Button* btnGiveStar = nullptr;
    engine::Button* btnHome = nullptr;
    engine::Button* btnShare = nullptr;

protected:
    void Start() override;
    void OnCountStart() override;
};

}  // namespace Tile::UI
