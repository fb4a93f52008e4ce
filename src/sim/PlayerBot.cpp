/*
 * Models an imperfect player: Next first draws which fitting shapes are noticed, then draws
 * whether the move is a slip, and otherwise scores the noticed places with BoardEval. All draws
 * come from one seeded generator, so their order is part of the result.
 */
#include "src/sim/PlayerBot.h"

#include <algorithm>
#include <array>
#include <bit>

#include "src/logic/ShapeDatas.h"
#include "src/sim/BitBoard.h"
#include "src/sim/BoardEval.h"
#include "src/sim/RandomBot.h"

namespace Tile::Sim {

PlayerBot::PlayerBot(double skill, uint32_t seed)
    : _skill(std::clamp(skill, 0.0, 1.0)), _slip((1 - _skill) * (1 - _skill)), _random(seed) {}

std::optional<Move> PlayerBot::Next(uint64_t filled, const Tray& tray) {
    // The places of each seen slot; the draws happen in the same order whatever the board, so
    // that two players of one skill and seed differ only where their boards do.
    std::array<uint64_t, 3> seen{};
    bool first = true;
    int total = 0;
    for (size_t slot = 0; slot < tray.size(); ++slot) {
        const Logic::ShapeData* shape = tray[slot] ? Logic::ShapeDatas::Get(tray[slot]) : nullptr;
        const uint64_t fits = shape ? BitBoard::Fits(*shape, filled) : 0;
        if (!fits) continue;
        // The first fitting shape is taken without a draw, so a move is found whenever one exists.
        if (first || _random.NextDouble() < _skill) {
            seen[slot] = fits;
            total += std::popcount(fits);
        }
        first = false;
    }
    if (total == 0) return std::nullopt;

    if (_random.NextDouble() < _slip) return NthPlace(seen, _random.Range(0, total));

    std::optional<Move> best;
    BoardEval bestEval;
    for (size_t slot = 0; slot < seen.size(); ++slot) {
        if (!seen[slot]) continue;
        const Logic::ShapeData& shape = *Logic::ShapeDatas::Get(tray[slot]);
        for (uint64_t fits = seen[slot]; fits; fits &= fits - 1) {
            const int anchor = std::countr_zero(fits);
            const uint64_t placed = filled | BitBoard::Cells(shape, anchor);
            const BitBoard::Lines lines = BitBoard::FullLines(placed);
            // BoardEval ranks lines before holes, so a place that clears fewer cannot win and
            // skips the costlier count.
            if (best && lines.count < bestEval.lines) continue;
            const BoardEval e = BoardEval::Of(placed & ~lines.cells, lines.count);
            if (!best || e > bestEval) {
                bestEval = e;
                // Bits run down the columns: anchor 19 is x 2, y 3.
                best = Move{static_cast<int>(slot), anchor / 8, anchor % 8};
            }
        }
    }
    return best;
}

}  // namespace Tile::Sim
