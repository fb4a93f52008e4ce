/*
 * Decodes PNG bytes with libpng's simplified API, header first and then all rows into one buffer,
 * and packs them into one integer per pixel.
 */
#include "tests/app/support/PngPixels.h"

#include <png.h>

namespace Tile::Testing {

std::optional<Picture> DecodePng(std::string_view png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
    // Has to be set before PNG_IMAGE_SIZE, which takes the three bytes per pixel from it.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.pixels.resize(rgb.size() / 3);
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] =
            uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
    return picture;
}

}  // namespace Tile::Testing
