#pragma once

#include <array>

namespace Tile::Rules {

// When a dead end may be revived, and what the revive offers.
class ReviveRules {
public:
    // The small shapes a revive puts in the tray, slot by slot.
    static constexpr std::array<int, 3> kReviveShapes = {1, 2, 1};

    // A limit of 0 means no limit; after the first revive a video must be ready. The video is
    // asked about only when that decides.
    template <typename VideoReady>
    static bool CanRevive(int reviveNum, int reviveLimit, VideoReady&& videoReady) {
        if (reviveLimit != 0 && reviveNum >= reviveLimit) return false;
        return reviveNum == 0 || videoReady();
    }
};

}  // namespace Tile::Rules
