#pragma once

#include "src/data/LevelData.h"

namespace Tile {

// The pre-filled classic boards, loaded once per process; the game and the simulator start
// new classic games on them alike.
class DefaultBoards {
public:
    static const GroupLevels& Levels();
    static void ResetStatics();
};

}  // namespace Tile
