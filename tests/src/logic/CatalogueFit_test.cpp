/*
 * Compares the single pass that tests the whole shape catalogue at once with slower reference
 * answers on random input. The pass takes a mask of open cells and returns a 64-bit word in which
 * bit n says whether shape n fits somewhere. A second step then sorts a list of ids, four at a
 * time, into fitting and non-fitting lists by reading that word. Both tests use fixed seeds, so a
 * failing round can be repeated.
 */
#include "src/logic/CatalogueFit.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Random.h"
#include "src/logic/BoardMask.h"
#include "src/logic/ShapeDatas.h"
#include "tests/src/logic/support/LogicFixtures.h"

namespace Tile::Logic {
namespace {

// A skip raised in SetUp also keeps the test body from running, so the tests below can rely on the
// pass being available for size 8.
class CatalogueFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!CatalogueFit::For(8).available()) GTEST_SKIP() << "no AVX2 here: shape by shape";
    }
};

// The one pass answers every catalogue shape as the shape's own test does, on every board size.
TEST_F(CatalogueFitTest, EveryShapeFitsExactlyWhereItsOwnTestSaysOnEveryBoardSize) {
    engine::Random random(7);
    for (int size = 1; size <= BoardMask::kMaxSize; ++size) {
        const CatalogueFit& fit = CatalogueFit::For(size);
        ASSERT_TRUE(fit.available()) << size;
        for (int board = 0; board < 400; ++board) {
            // The upper bound of Range is exclusive, hence the + 1: a 3 x 3 board gets 0 to 9
            // filled cells, so empty and full boards both occur.
            const BoardData data =
                Fixtures::BoardWithFill(random, random.Range(0, size * size + 1), size);
            const uint64_t free = ~BoardMask::Occupancy(data);
            const uint64_t fits = fit.Fits(free);
            for (const ShapeData& shape : ShapeDatas::Datas()) {
                const bool expected = shape.FitAnchors(size, free) != 0;
                ASSERT_EQ((fits >> shape.shapeId & 1) != 0, expected)
                    << "size " << size << " board " << board << " shape " << shape.shapeId;
            }
            // The loop above looks only at ids in the catalogue; this catches stray bits set for
            // any other id.
            EXPECT_EQ(fits & ~fit.ids(), 0u) << size;
        }
    }
}

// Fours go whole onto the two lists in order, stop before a four with an untested id or past
// the number of fours allowed, and write nothing past three spare places.
TEST_F(CatalogueFitTest, FoursSortInOrderAndStopWhereTheyMust) {
    // Id 1 is taken out of the tested set, so a real shape id can also end the sorting.
    const uint64_t tested = CatalogueFit::For(8).ids() & ~(1ull << 1);
    engine::Random random(11);
    const std::vector<int> untested = {1, 0, -3, 64, 99, 1000};
    for (int round = 0; round < 2000; ++round) {
        std::vector<int> ids(static_cast<size_t>(random.Range(0, 40)));
        // About one id in ten comes from the untested list, the rest are 2..50, so runs of good
        // fours of varying length come before a stop.
        for (int& id : ids)
            id = random.Range(0, 10) == 0 ? untested[static_cast<size_t>(
                                                random.Range(0, static_cast<int>(untested.size())))]
                                          : random.Range(2, 51);
        // Thirty random bits in places 21..50 and 21 in places 0..20 give a random verdict for
        // each id from 0 to 50.
        const uint64_t fits = static_cast<uint64_t>(random.Range(0, 1 << 30)) << 21 |
                              static_cast<uint64_t>(random.Range(0, 1 << 21));
        // At most 39 ids make nine whole fours, while up to 11 are allowed, so sometimes the list
        // ends first and sometimes the allowance.
        const size_t groups = static_cast<size_t>(random.Range(0, 12));

        constexpr int kCanary = 0x5a5a5a5a;
        std::array<int, 64 + 8> can;
        std::array<int, 64 + 8> cant;
        can.fill(kCanary);
        cant.fill(kCanary);
        int canCount = 0;
        int cantCount = 0;
        const size_t taken = CatalogueFit::SortFours(ids.data(), ids.size(), groups, tested, fits,
                                                     can.data(), canCount, cant.data(), cantCount);

        size_t expectedTaken = 0;
        std::vector<int> expectedCan;
        std::vector<int> expectedCant;
        // expectedTaken counts ids, not fours. Ten tested ids with five fours allowed give 8,
        // leaving the last two to the caller; with one four allowed it gives 4.
        while (expectedTaken / 4 < groups && expectedTaken + 4 <= ids.size()) {
            bool all = true;
            for (size_t k = 0; k < 4; ++k) {
                const int id = ids[expectedTaken + k];
                // The range check has to come before the shift, because shifting a 64-bit value by
                // a negative amount or by 64 and more is undefined.
                all = all && id >= 0 && id < 64 && (tested >> id & 1);
            }
            // The whole four is checked before any of it is added, so a bad id in the last place
            // keeps the three before it off both lists.
            if (!all) break;
            for (size_t k = 0; k < 4; ++k) {
                const int id = ids[expectedTaken + k];
                ((fits >> id & 1) ? expectedCan : expectedCant).push_back(id);
            }
            expectedTaken += 4;
        }
        ASSERT_EQ(taken, expectedTaken) << round;
        ASSERT_EQ(std::vector<int>(can.begin(), can.begin() + canCount), expectedCan) << round;
        ASSERT_EQ(std::vector<int>(cant.begin(), cant.begin() + cantCount), expectedCant) << round;
        // Places canCount to canCount + 3 may be overwritten with leftovers; from canCount + 4 on
        // the canary must survive.
        for (size_t k = static_cast<size_t>(canCount) + 4; k < can.size(); ++k)
            ASSERT_EQ(can[k], kCanary) << round;
        for (size_t k = static_cast<size_t>(cantCount) + 4; k < cant.size(); ++k)
            ASSERT_EQ(cant[k], kCanary) << round;
    }
}

}  // namespace
}  // namespace Tile::Logic
