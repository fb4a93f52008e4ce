#include "app/tilevo-sim/PngImage.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/support/PngPixels.h"

namespace {

using Tile::SimApp::EncodePng;

// Rows wider than the picture (padding that must not show) and an unused top byte that is set:
// only each word's 0xRRGGBB lands in the file, in that order.
TEST(PngImageTest, KeepsEveryPixelsColoursInOrder) {
    constexpr int kWidth = 3;
    constexpr int kHeight = 2;
    constexpr int kStride = 20;  // 5 words a row
    const uint32_t colours[kHeight][kWidth] = {{0xff0000, 0x00ff00, 0x0000ff},
                                               {0x123456, 0xffffff, 0x000000}};
    std::vector<uint8_t> pixels(kStride * kHeight, 0xab);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t word = colours[y][x] | 0xff000000u;
            std::memcpy(&pixels[static_cast<size_t>(y * kStride + x * 4)], &word, 4);
        }
    const auto picture = Tile::Testing::DecodePng(EncodePng(pixels, kWidth, kHeight, kStride));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, kWidth);
    ASSERT_EQ(picture->height, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(picture->At(x, y), colours[y][x]) << x << "," << y;
}

TEST(PngImageTest, RefusesAPictureThatDoesNotFitItsBuffer) {
    const std::vector<uint8_t> pixels(4 * 4 * 4);
    struct Case {
        int width, height, stride;
    };
    for (const Case c : {Case{0, 4, 16}, Case{4, 0, 16}, Case{4, 4, 12}, Case{4, 5, 16}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " stride " << c.stride);
        EXPECT_THROW(EncodePng(pixels, c.width, c.height, c.stride), std::runtime_error);
    }
}

}  // namespace
