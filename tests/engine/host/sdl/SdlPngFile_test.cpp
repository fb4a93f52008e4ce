/*
 * Writes SDL surfaces to PNG files and checks the result by decoding it again with libpng. The
 * good case compares size and pixel bytes with a list built next to the surface. The failing cases
 * expect false, an SDL error text and no file at the path. All files go into a temporary folder
 * made by each test.
 */
#include "engine/host/sdl/SdlPngFile.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

// The size and pixels count only when ok is true; it stays false if the file can't be opened or
// decoded.
struct Read {
    bool ok = false;
    png_uint_32 width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

Read ReadPng(const std::string& path) {
    Read r;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return r;
    // Makes libpng deliver four 8-bit channels whatever the file stores. It must be set before the
    // next line, because PNG_IMAGE_SIZE depends on the format.
    image.format = PNG_FORMAT_RGBA;
    r.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding, the same layout as the expected bytes.
    r.ok = png_image_finish_read(&image, nullptr, r.rgba.data(), 0, nullptr) != 0;
    r.width = image.width;
    r.height = image.height;
    png_image_free(&image);
    return r;
}

// Rows padded past their pixels, as a renderer's read-back may give: only the pixels are
// written, alpha included, row by row.
TEST(SdlPngFileTest, WritesTheSurfacePixelsRowByRow) {
    testing::TempFolder folder;
    // A row is 3 * 4 = 12 bytes of pixels and 8 of padding, 20 in all.
    constexpr int kW = 3, kH = 2, kPitch = kW * 4 + 8;
    // The filler stays in the padding, so a writer that ignored the pitch would put 0xEE bytes
    // into the picture.
    std::vector<uint8_t> pixels(kPitch * kH, 0xEE);
    std::vector<uint8_t> want;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // No two pixels are alike, so swapped rows, columns or channels show up. The pixel at
            // x 2, y 1 is 80, 100, 10, 135. Alpha below 255 also shows whether the colours were
            // changed by it.
            const uint8_t px[4] = {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(100 * y),
                                   static_cast<uint8_t>(7 + x + y),
                                   static_cast<uint8_t>(255 - 60 * x)};
            std::copy(px, px + 4, pixels.begin() + y * kPitch + x * 4);
            want.insert(want.end(), px, px + 4);
        }
    // The surface uses the vector's memory without copying it, so pixels must outlive it;
    // SDL_FreeSurface leaves that memory alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kW, kH, 32, kPitch,
                                                              SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    const std::string path = (folder.Path() / "shot.png").string();
    EXPECT_TRUE(WritePngFile(surface, path));
    SDL_FreeSurface(surface);
    const Read read = ReadPng(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.width, png_uint_32{kW});
    EXPECT_EQ(read.height, png_uint_32{kH});
    EXPECT_EQ(read.rgba, want);
}

TEST(SdlPngFileTest, FailuresSayWhy) {
    testing::TempFolder folder;
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_TRUE(rgba && other);
    const std::string inMissingFolder = (folder.Path() / "gone" / "shot.png").string();
    const std::string fine = (folder.Path() / "shot.png").string();
    struct Case {
        const char* name;
        const SDL_Surface* surface;
        std::string path;
    };
    for (const Case& c : {Case{"no folder", rgba, inMissingFolder}, Case{"not RGBA32", other, fine},
                          Case{"no surface", nullptr, fine}}) {
        SCOPED_TRACE(c.name);
        // SDL keeps its last error text, so without this the message of an earlier case would
        // satisfy the check below.
        SDL_ClearError();
        EXPECT_FALSE(WritePngFile(c.surface, c.path));
        EXPECT_STRNE(SDL_GetError(), "");
        // The last two cases share one path, so a file left by the first of them would also fail
        // the second.
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(other);
}

}  // namespace
}  // namespace engine
