/*
 * Looks one drop ahead: it takes the first tray slot whose shape fits, tries its places, and
 * compares the boards left after line clears.
 */
#include "src/sim/GreedyBot.h"

#include <bit>

#include "src/logic/ShapeDatas.h"
#include "src/sim/BitBoard.h"
#include "src/sim/BoardEval.h"

namespace Tile::Sim {

std::optional<Move> GreedyBot::Next(uint64_t filled, const Tray& tray) {
    for (int slot = 0; slot < static_cast<int>(tray.size()); ++slot) {
        const Logic::ShapeData* shape = tray[slot] ? Logic::ShapeDatas::Get(tray[slot]) : nullptr;
        if (!shape) continue;
        uint64_t fits = BitBoard::Fits(*shape, filled);
        if (!fits) continue;
        int bestAnchor = -1;
        BoardEval best;
        // Each round removes the lowest set bit, so anchors come in rising order.
        for (; fits; fits &= fits - 1) {
            const int anchor = std::countr_zero(fits);
            const uint64_t placed = filled | BitBoard::Cells(*shape, anchor);
            const BitBoard::Lines lines = BitBoard::FullLines(placed);
            // Lines decide first, so a place with fewer needs no more counting.
            if (bestAnchor >= 0 && lines.count < best.lines) continue;
            // Full lines are removed first, so holes are counted on the board the next drop will
            // meet.
            const BoardEval e = BoardEval::Of(placed & ~lines.cells, lines.count);
            if (bestAnchor < 0 || e > best) {
                best = e;
                bestAnchor = anchor;
            }
        }
        // Anchor 19 means column 2, row 3.
        return Move{slot, bestAnchor / 8, bestAnchor % 8};
    }
    return std::nullopt;
}

}  // namespace Tile::Sim
