/*
 * Picks evenly among the legal drops by counting the places of the slots together and drawing one
 * index, which NthPlace turns back into a slot and a corner.
 */
#include "src/sim/RandomBot.h"

#include <bit>

#include "src/logic/ShapeDatas.h"
#include "src/sim/BitBoard.h"

namespace Tile::Sim {

Move NthPlace(const std::array<uint64_t, 3>& fits, int pick) {
    for (size_t slot = 0; slot < fits.size(); ++slot) {
        const int count = std::popcount(fits[slot]);
        // With 5, 0 and 7 places, pick 6 passes slot 0 as 1, passes the empty slot 1 unchanged,
        // and lands on slot 2's second corner.
        if (pick >= count) {
            pick -= count;
            continue;
        }
        uint64_t m = fits[slot];
        // Each step removes the lowest set bit, so the wanted corner ends up lowest.
        for (int k = 0; k < pick; ++k) m &= m - 1;
        const int anchor = std::countr_zero(m);
        return Move{static_cast<int>(slot), anchor / 8, anchor % 8};
    }
    return {};
}

std::optional<Move> RandomBot::Next(uint64_t filled, const Tray& tray) {
    std::array<uint64_t, 3> fits{};
    int total = 0;
    for (int slot = 0; slot < 3; ++slot) {
        const Logic::ShapeData* shape = tray[slot] ? Logic::ShapeDatas::Get(tray[slot]) : nullptr;
        if (shape) fits[slot] = BitBoard::Fits(*shape, filled);
        total += std::popcount(fits[slot]);
    }
    if (total == 0) return std::nullopt;
    return NthPlace(fits, _random.Range(0, total));
}

}  // namespace Tile::Sim
