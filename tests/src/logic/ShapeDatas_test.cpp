/*
 * Checks the shape catalogue: lookup by id, the row and column masks, cell counts, the pools that
 * rules draw from, and rebuilding. The masks and counts are worked out again from the cells of
 * each shape and compared with the stored values, and a few shapes are also pinned by hand.
 * Catalogue and pools are static and shared, so the last test makes sure that changes to them can
 * be undone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "src/logic/ShapeDatas.h"

namespace Tile::Logic {
namespace {

// Widens the bytes so that they compare with lists of int, and so that a failure prints numbers
// instead of characters.
std::vector<int> Ints(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(ShapeDatas, LookUpByIdAndMissingIds) {
    const ShapeData* single = ShapeDatas::Get(1);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->sizeX, 1);
    EXPECT_EQ(single->sizeY, 1);
    // Valid ids run from 1 to 50. Anything outside gives null, including negative ids, so callers
    // can use Get as a validity check.
    EXPECT_EQ(ShapeDatas::Get(0), nullptr);
    EXPECT_EQ(ShapeDatas::Get(51), nullptr);
    EXPECT_EQ(ShapeDatas::Get(-3), nullptr);
    ASSERT_EQ(ShapeDatas::Datas().size(), 50u);
    for (int id = 1; id <= 50; ++id) EXPECT_EQ(ShapeDatas::Get(id)->shapeId, id);
}

TEST(ShapeDatas, MasksFollowTheCells) {
    for (const ShapeData& s : ShapeDatas::Datas()) {
        for (int y = 0; y < s.sizeY; ++y) {
            int row = 0;
            // The leftmost cell becomes the highest bit, so a row of X. gives 2. Columns work the
            // same way with the top cell highest.
            for (int x = 0; x < s.sizeX; ++x) row = row * 2 + s.HaveData(x, y);
            EXPECT_EQ(s.bitDataH[y], row) << "shape " << s.shapeId << " row " << y;
        }
        for (int x = 0; x < s.sizeX; ++x) {
            int column = 0;
            for (int y = 0; y < s.sizeY; ++y) column = column * 2 + s.HaveData(x, y);
            EXPECT_EQ(s.bitDataV[x], column) << "shape " << s.shapeId << " column " << x;
        }
    }
    // Shape 12 is X. over XX. Its rows read 10 and 11, giving 2 and 3, and its columns 11 and 01,
    // giving 3 and 1. As the two lists differ, swapped masks would show up here, unlike with 36
    // and 41.
    const ShapeData& s12 = *ShapeDatas::Get(12);
    EXPECT_EQ(Ints(s12.datas), (std::vector<int>{1, 0, 1, 1}));
    EXPECT_EQ(Ints(s12.bitDataH), (std::vector<int>{2, 3}));
    EXPECT_EQ(Ints(s12.bitDataV), (std::vector<int>{3, 1}));
    EXPECT_EQ(Ints(ShapeDatas::Get(36)->bitDataH), (std::vector<int>{7, 4, 4}));
    EXPECT_EQ(Ints(ShapeDatas::Get(36)->bitDataV), (std::vector<int>{7, 4, 4}));
    EXPECT_EQ(Ints(ShapeDatas::Get(41)->bitDataH), (std::vector<int>{4, 2, 1}));
    EXPECT_EQ(Ints(ShapeDatas::Get(41)->bitDataV), (std::vector<int>{4, 2, 1}));
}

TEST(ShapeDatas, FilledCountsOfTheCatalogue) {
    const int expected[] = {1, 2, 2, 3, 3, 4, 4, 5, 5, 4, 3, 3, 3, 3, 2, 2, 6,
                            4, 4, 4, 4, 4, 4, 4, 4, 6, 4, 4, 4, 4, 4, 4, 4, 4,
                            9, 5, 5, 5, 5, 5, 3, 3, 5, 5, 5, 5, 5, 5, 5, 5};
    for (int id = 1; id <= 50; ++id) {
        const ShapeData& s = *ShapeDatas::Get(id);
        EXPECT_EQ(std::count(s.datas.begin(), s.datas.end(), 1), expected[id - 1]) << id;
        // cellOffsets holds one entry per filled cell, so its size must match the count taken from
        // datas.
        EXPECT_EQ(static_cast<int>(s.cellOffsets.size()), expected[id - 1]) << id;
    }
}

TEST(ShapeDatas, Pools) {
    EXPECT_EQ(ShapeDatas::RandomAll.size(), 42u);
    // Ids 43 to 50 are in the catalogue but not in RandomAll. The pools below stop at 40, so 41
    // and 42 come from RandomAll alone.
    EXPECT_EQ(*std::max_element(ShapeDatas::RandomAll.begin(), ShapeDatas::RandomAll.end()), 42);
    const std::vector<const std::vector<int>*> others = {
        &ShapeDatas::RandomNormal,   &ShapeDatas::RandomFill,     &ShapeDatas::RandomKill,
        &ShapeDatas::RandomH1,       &ShapeDatas::RandomH2,       &ShapeDatas::RandomH3,
        &ShapeDatas::RandomV1,       &ShapeDatas::RandomV2,       &ShapeDatas::RandomV3,
        &ShapeDatas::RandomComplex,  &ShapeDatas::RandomSimple,   &ShapeDatas::RandomH1_Clear,
        &ShapeDatas::RandomV1_Clear, &ShapeDatas::RandomH2_Clear, &ShapeDatas::RandomV2_Clear,
    };
    for (const auto* pool : others) {
        EXPECT_FALSE(pool->empty());
        for (int id : *pool) EXPECT_TRUE(id >= 1 && id <= 40) << id;
    }
    // The order is part of the contract, because a line search takes the first entry that fits.
    // Sorting these lists would change the offers.
    EXPECT_EQ(ShapeDatas::RandomH1, (std::vector<int>{9, 7, 37, 30, 33, 21, 12, 15, 5, 3}));
    EXPECT_EQ(ShapeDatas::RandomV1, (std::vector<int>{8, 6, 38, 31, 18, 22, 25, 16, 15, 4, 2}));
    EXPECT_EQ(ShapeDatas::RandomNormal.size(), 33u);
    EXPECT_EQ(ShapeDatas::RandomComplex.size(), 22u);
}

TEST(ShapeDatas, InitAgainRebuildsEqualRecordsAndResetRestoresTheKillOrder) {
    // Copied by value, since Init rebuilds the records and a pointer or reference from before it
    // may no longer be valid.
    const std::vector<uint8_t> cells = ShapeDatas::Get(20)->datas;
    const uint64_t mask = ShapeDatas::Get(20)->cellMask;
    ShapeDatas::Init();
    const ShapeData* after = ShapeDatas::Get(20);
    EXPECT_EQ(after->datas, cells);
    EXPECT_EQ(after->cellMask, mask);
    // RandomKill can be changed at run time, as the dead-shape search shuffles the list passed to
    // it. Reversed it starts with 38, so finding 6 in front shows that ResetStatics restored the
    // order.
    std::reverse(ShapeDatas::RandomKill.begin(), ShapeDatas::RandomKill.end());
    ShapeDatas::ResetStatics();
    EXPECT_EQ(ShapeDatas::RandomKill.front(), 6);
    EXPECT_EQ(ShapeDatas::RandomKill.back(), 38);
    EXPECT_EQ(ShapeDatas::Datas().size(), 50u);
}

}  // namespace
}  // namespace Tile::Logic
