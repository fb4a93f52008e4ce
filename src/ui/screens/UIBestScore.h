#pragma once

#include "src/ui/screens/UIEndScoreDialog.h"

namespace Tile::UI {

// The classic end screen of a new best score.
class UIBestScore : public UIEndScoreDialog {
protected:
    void OnCountStart() override;
};

}  // namespace Tile::UI
