#include "src/sim/SearchBot.h"
#include "tests/src/sim/support/SimProcessTest.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/logic/BoardMask.h"
#include "src/logic/LogicBoard.h"
#include "src/logic/ShapeDatas.h"
#include "src/sim/BitBoard.h"
#include "src/sim/BoardEval.h"
#include "src/sim/SimRunner.h"

namespace {

using namespace Tile::Sim;
using Tile::Logic::ShapeDatas;

// Every order and place of the tray's shapes with nothing skipped, in the bot's order (slots
// ascending, then places in column order); the first plan with the best end state wins.
struct FullSearch {
    Tray tray{};
    BoardEval best;
    bool found = false;
    std::vector<Move> bestPlan;
    std::vector<Move> plan;

    void Run(uint64_t filled, unsigned remaining, int lines) {
        bool any = false;
        for (int slot = 0; slot < 3; ++slot) {
            if (!(remaining >> slot & 1)) continue;
            const auto& shape = *ShapeDatas::Get(tray[static_cast<size_t>(slot)]);
            for (uint64_t fits = BitBoard::Fits(shape, filled); fits; fits &= fits - 1) {
                any = true;
                const int anchor = std::countr_zero(fits);
                const uint64_t placed = filled | BitBoard::Cells(shape, anchor);
                const BitBoard::Lines full = BitBoard::FullLines(placed);
                plan.push_back({slot, anchor / 8, anchor % 8});
                Run(placed & ~full.cells, remaining & ~(1u << slot), lines + full.count);
                plan.pop_back();
            }
        }
        if (!any && !plan.empty()) {
            const BoardEval e = BoardEval::Of(filled, lines, static_cast<int>(plan.size()));
            if (!found || e > best) {
                found = true;
                best = e;
                bestPlan = plan;
            }
        }
    }
};

FullSearch FullPlan(uint64_t filled, const Tray& tray) {
    FullSearch search;
    search.tray = tray;
    unsigned remaining = 0;
    for (int slot = 0; slot < 3; ++slot)
        if (tray[static_cast<size_t>(slot)]) remaining |= 1u << slot;
    search.Run(filled, remaining, 0);
    return search;
}

// The bot's moves on a tray until it stops, each applied with its line clear.
std::vector<Move> BotPlan(uint64_t filled, Tray tray) {
    SearchBot bot;
    std::vector<Move> moves;
    while (const std::optional<Move> m = bot.Next(filled, tray)) {
        const auto& shape = *ShapeDatas::Get(tray[static_cast<size_t>(m->slot)]);
        const uint64_t placed =
            filled | BitBoard::Cells(shape, Tile::Logic::BoardMask::Bit(m->x, m->y));
        filled = placed & ~BitBoard::FullLines(placed).cells;
        tray[static_cast<size_t>(m->slot)] = 0;
        moves.push_back(*m);
    }
    return moves;
}

class SearchBotTest : public Tile::Sim::Testing::SimProcessTest {};

// The bot skips orders that cannot do better (the later of two non-clearing drops, a repeated
// shape); its plan must be exactly the first best plan of the search that skips nothing: same
// moves in the same order, ties included.
TEST_F(SearchBotTest, PlansAreTheFirstBestOfTheFullSearch) {
    engine::Random random(23);
    int withClears = 0;
    for (int i = 0; i < 400; ++i) {
        // Boards from nearly empty to crowded, with rows and columns one cell short of full so
        // that many plans clear lines; trays with repeated shapes now and then.
        uint64_t filled = 0;
        for (int bit = 0; bit < 64; ++bit)
            if (random.Range(0, 100) < 20 + i % 50) filled |= 1ull << bit;
        if (i % 3 == 0) filled |= 0x7Full << (8 * random.Range(0, 8));
        filled &= ~BitBoard::FullLines(filled).cells;
        const int first = random.Range(1, 42);
        const Tray tray = {first, i % 5 == 0 ? first : random.Range(1, 42),
                           i % 7 == 0 ? 0 : random.Range(1, 42)};
        const FullSearch full = FullPlan(filled, tray);
        ASSERT_EQ(BotPlan(filled, tray), full.bestPlan)
            << "board " << std::hex << filled << std::dec << ", tray " << tray[0] << " " << tray[1]
            << " " << tray[2];
        withClears += full.best.lines > 0;
    }
    EXPECT_GT(withClears, 20) << "the boards must give plans that clear lines";
}

}  // namespace
