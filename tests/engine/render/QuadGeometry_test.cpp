/*
 * Checks the triangles BuildQuadGeometry makes from one draw command. Quad() supplies a command
 * with a known rectangle and source, a test adjusts it, and the builder fills a vertex and an
 * index vector. Area() then measures the covered pixels, while chosen vertices pin down positions
 * and texture coordinates. Screen y grows upwards and texture v downwards, so a bottom corner has
 * the larger v.
 */
#include "engine/render/QuadGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Area covered by the triangles (screen pixels).
float Area(const std::vector<QuadVertex>& v, const std::vector<int>& idx) {
    float area = 0;
    // Adding 2 to i, rather than subtracting it from the unsigned size, keeps an empty index list
    // from wrapping round.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // Half the cross product of two edges. The absolute value makes winding irrelevant, and it
        // also means overlapping triangles count twice.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// The rectangle covers 80 * 40 = 3200 square pixels, the figure the fill shares are taken from.
DrawCommand Quad(QuadMode mode, float fill = 1, int origin = 0) {
    DrawCommand cmd;
    cmd.rect = {100, 200, 80, 40};
    cmd.mode = mode;
    cmd.fillAmount = fill;
    cmd.fillOrigin = origin;
    cmd.source = {0, 0, 64, 32};
    return cmd;
}

TEST(QuadGeometry, SimpleQuadMapsTheSourceWithVDown) {
    std::vector<QuadVertex> v;
    std::vector<int> idx;
    BuildQuadGeometry(Quad(QuadMode::Simple), {128, 64}, v, idx);
    ASSERT_EQ(idx.size(), 6u);
    EXPECT_FLOAT_EQ(Area(v, idx), 80 * 40);
    // Bottom-left corner of the rectangle samples the bottom-left of the source.
    EXPECT_FLOAT_EQ(v[0].position.x, 100);
    EXPECT_FLOAT_EQ(v[0].position.y, 200);
    EXPECT_FLOAT_EQ(v[0].uv.x, 0);
    // The source is the top 32 rows of a 64-row texture, so its lower edge lies at 32 / 64.
    EXPECT_FLOAT_EQ(v[0].uv.y, 0.5f);
}

TEST(QuadGeometry, FillsCoverTheirShareOfTheRectangle) {
    struct Case {
        QuadMode mode;
        float fill;
        int origin;
    };
    const Case cases[] = {
        {QuadMode::FilledHorizontal, 0.25f, 0}, {QuadMode::FilledHorizontal, 0.6f, 1},
        {QuadMode::FilledVertical, 0.5f, 0},    {QuadMode::FilledVertical, 0.1f, 1},
        {QuadMode::FilledRadial360, 0.125f, 0}, {QuadMode::FilledRadial360, 0.375f, 2},
        {QuadMode::FilledRadial360, 0.75f, 1},  {QuadMode::FilledRadial360, 0.999f, 3}};
    for (const Case& c : cases) {
        for (bool clockwise : {true, false}) {
            DrawCommand cmd = Quad(c.mode, c.fill, c.origin);
            cmd.fillClockwise = clockwise;
            std::vector<QuadVertex> v;
            std::vector<int> idx;
            BuildQuadGeometry(cmd, {64, 32}, v, idx);
            // Radial fills sweep angle, not area; on a square they agree at eighths of a turn.
            if (c.mode == QuadMode::FilledRadial360) {
                // Emptying both vectors keeps the oblong's triangles out of the square's
                // measurement.
                cmd.rect = {0, 0, 50, 50};
                v.clear();
                idx.clear();
                BuildQuadGeometry(cmd, {64, 32}, v, idx);
                // The tolerance is 5 square pixels; 0.999 is no eighth of a turn and agrees only
                // within it.
                EXPECT_NEAR(Area(v, idx), 2500 * c.fill, 2500 * 0.002f)
                    << c.fill << " " << c.origin;
            } else {
                EXPECT_NEAR(Area(v, idx), 3200 * c.fill, 0.5f) << c.fill << " " << c.origin;
            }
        }
    }
}

TEST(QuadGeometry, RadialFillStartsAtItsOriginAndTurnsClockwise) {
    DrawCommand cmd = Quad(QuadMode::FilledRadial360, 0.25f, 2);
    cmd.rect = {0, 0, 100, 100};
    std::vector<QuadVertex> v;
    std::vector<int> idx;
    BuildQuadGeometry(cmd, {64, 32}, v, idx);
    // A clockwise quarter from the top covers the upper-right quadrant only.
    for (const QuadVertex& q : v) {
        // fillClockwise is left at its default, so this also relies on that default being
        // clockwise. The slack absorbs rounding about the centre (50, 50).
        EXPECT_GE(q.position.x, 50 - 1e-3f);
        EXPECT_GE(q.position.y, 50 - 1e-3f);
    }
}

TEST(QuadGeometry, NineSliceKeepsCornersAndShrinksBordersThatDoNotFit) {
    Sprite sprite;
    sprite.border[0] = sprite.border[1] = sprite.border[2] = sprite.border[3] = 10;
    DrawCommand cmd = Quad(QuadMode::Sliced);
    // The command only points at the sprite, which must therefore outlive the build calls.
    cmd.sprite = &sprite;
    cmd.rect = {0, 0, 200, 100};
    std::vector<QuadVertex> v;
    std::vector<int> idx;
    BuildQuadGeometry(cmd, {64, 32}, v, idx);
    // Three by three cells, each of two triangles with six indices.
    EXPECT_EQ(idx.size(), 9u * 6);
    EXPECT_FLOAT_EQ(Area(v, idx), 200 * 100);
    // The first cell is the bottom-left corner: 10 x 10 pixels, 10 x 10 texels.
    EXPECT_FLOAT_EQ(v[2].position.x, 10);
    EXPECT_FLOAT_EQ(v[2].position.y, 10);
    EXPECT_FLOAT_EQ(v[2].uv.x * 64, 10);
    // With v running down, 10 texels above the source's bottom row 32 is row 22.
    EXPECT_FLOAT_EQ(v[2].uv.y * 32, 22);

    cmd.rect = {0, 0, 12, 100};  // narrower than both borders
    v.clear();
    idx.clear();
    BuildQuadGeometry(cmd, {64, 32}, v, idx);
    for (const QuadVertex& q : v) EXPECT_LE(q.position.x, 12 + 1e-4f);
    // Borders of 10 + 10 left unshrunk would overlap in 12 pixels, and Area() would count the
    // overlap twice and exceed 1200.
    EXPECT_FLOAT_EQ(Area(v, idx), 12 * 100);
}

TEST(QuadGeometry, RotationTurnsAboutTheCentreCounterClockwise) {
    DrawCommand cmd = Quad(QuadMode::Simple);
    cmd.rect = {0, 0, 20, 10};
    cmd.rotation = 90;
    std::vector<QuadVertex> v;
    std::vector<int> idx;
    BuildQuadGeometry(cmd, {64, 32}, v, idx);
    // The bottom-left corner (-10, -5 from the centre) goes to (5, -10).
    EXPECT_NEAR(v[0].position.x, 10 + 5, 1e-4f);
    // Adding the centre (10, 5) back to (5, -10) gives (15, -5), outside the original rectangle
    // because the turned quad is 20 tall.
    EXPECT_NEAR(v[0].position.y, 5 - 10, 1e-4f);
}

}  // namespace
}  // namespace engine
