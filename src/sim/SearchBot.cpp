#include "src/sim/SearchBot.h"

#include <algorithm>
#include <bit>

#include "src/logic/ShapeDatas.h"
#include "src/sim/BitBoard.h"
#include "src/sim/BoardEval.h"

namespace Tile::Sim {

namespace {

struct Search {
    const Logic::ShapeData* shapes[3] = {};
    int ids[3] = {};
    BoardEval best;
    bool found = false;
    Move bestMoves[3];
    uint64_t bestBefore[3] = {};
    int bestDepth = 0;
    Move moves[3];
    uint64_t before[3] = {};

    // lastSlot is the slot the move before this level dropped when that drop cleared nothing,
    // else -1.
    void Run(uint64_t filled, unsigned remaining, int depth, int lines, int lastSlot) {
        // Each level places one of the three slots; said outright, the compiler sees the moves
        // stay inside their arrays.
        if (depth >= 3) return;
        bool any = false;
        for (int slot = 0; slot < 3; ++slot) {
            if (!(remaining >> slot & 1)) continue;
            // Equal shapes in other slots give the same plans; try the lowest slot only.
            bool repeat = false;
            for (int k = 0; k < slot; ++k)
                if ((remaining >> k & 1) && ids[k] == ids[slot]) repeat = true;
            if (repeat) continue;
            const Logic::ShapeData& shape = *shapes[slot];
            for (uint64_t fits = BitBoard::Fits(shape, filled); fits; fits &= fits - 1) {
                any = true;
                const int anchor = std::countr_zero(fits);
                const uint64_t placed = filled | BitBoard::Cells(shape, anchor);
                const BitBoard::Lines full = BitBoard::FullLines(placed);
                // Two drops that clear nothing leave the same board in either order, and the
                // order with the lower slot first was searched before this one: its plans
                // tie with these, and ties keep the first.
                if (full.count == 0 && slot < lastSlot) continue;
                const uint64_t after = placed & ~full.cells;
                moves[depth] = {slot, anchor / 8, anchor % 8};
                before[depth] = filled;
                const unsigned rest = remaining & ~(1u << slot);
                if (rest)
                    Run(after, rest, depth + 1, lines + full.count, full.count == 0 ? slot : -1);
                else
                    Leaf(after, depth + 1, lines + full.count);
            }
        }
        if (!any && depth > 0) Leaf(filled, depth, lines);
    }

    void Leaf(uint64_t filled, int depth, int lines) {
        // Placed shapes and lines decide first: a plan behind on them needs no board count.
        if (found && (depth < best.placed || (depth == best.placed && lines < best.lines))) return;
        const BoardEval e = BoardEval::Of(filled, lines, depth);
        if (found && !(e > best)) return;
        found = true;
        best = e;
        bestDepth = depth;
        std::copy(moves, moves + depth, bestMoves);
        std::copy(before, before + depth, bestBefore);
    }
};

}  // namespace

void SearchBot::Plan(uint64_t filled, const Tray& tray) {
    _plan.clear();
    Search search;
    unsigned remaining = 0;
    for (int slot = 0; slot < 3; ++slot) {
        search.ids[slot] = tray[slot];
        search.shapes[slot] = tray[slot] ? Logic::ShapeDatas::Get(tray[slot]) : nullptr;
        if (search.shapes[slot]) remaining |= 1u << slot;
    }
    if (!remaining) return;
    search.Run(filled, remaining, 0, 0, -1);
    for (int d = search.bestDepth - 1; d >= 0; --d)
        _plan.push_back({search.bestMoves[d], search.bestBefore[d]});
    _tray = tray;
}

std::optional<Move> SearchBot::Next(uint64_t filled, const Tray& tray) {
    // The empty test comes first because back needs an element. Only the next step's slot is
    // compared, since slots already played are expected to be empty by now.
    const bool follows = !_plan.empty() && _plan.back().before == filled &&
                         tray[_plan.back().move.slot] == _tray[_plan.back().move.slot] &&
                         tray[_plan.back().move.slot] != 0;
    if (!follows) Plan(filled, tray);
    if (_plan.empty()) return std::nullopt;
    const Move move = _plan.back().move;
    _plan.pop_back();
    return move;
}

}  // namespace Tile::Sim
