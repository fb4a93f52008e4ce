#pragma once

#include <cstdint>

namespace Tile {

// Stored and compared as their numbers.
enum class GameMode : int32_t { Guide = 0, Classic = 1, Journey = 2 };

enum class GameStatus : int32_t {
    None = 0,
    Starting = 1,  // reserved: nothing enters it
    Playing = 2,
    Droping = 3,
    WaitingRevive = 4,
    End = 5,
};

enum class StartSource : int32_t {
    Normal = 0,
    Replay = 1,
    PlayAgain = 2,
    Record = 3,
    GuideEnd = 4
};

}  // namespace Tile
