#include "app/tilevo-sim/PngImage.h"

#include <png.h>

#include <bit>
#include <stdexcept>

namespace Tile::SimApp {

namespace {

void Append(png_structp png, png_bytep data, size_t size) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), size);
}

[[noreturn]] void Fail(png_structp, png_const_charp message) {
    throw std::runtime_error(std::string("cannot encode a PNG: ") + message);
}

void Warn(png_structp, png_const_charp) {}

}  // namespace

std::string EncodePng(std::span<const uint8_t> pixels, int width, int height, int stride) {
    if (width <= 0 || height <= 0 || stride < width * 4 ||
        pixels.size() < static_cast<size_t>(stride) * static_cast<size_t>(height))
        throw std::runtime_error("cannot encode a PNG: the picture does not fit its buffer");
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Warn);
    if (!png) throw std::runtime_error("cannot encode a PNG: out of memory");
    png_infop info = png_create_info_struct(png);
    // libpng reports errors through Fail, which throws past its C frames: they hold no locks,
    // and the structures are freed below either way.
    try {
        if (!info) throw std::runtime_error("cannot encode a PNG: out of memory");
        png_set_write_fn(png, &out, Append, nullptr);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 1);
        png_write_info(png, info);
        // Each 0x00RRGGBB word lies in memory as B, G, R, 0 on a little-endian machine and as
        // 0, R, G, B on a big-endian one.
        if constexpr (std::endian::native == std::endian::little) {
            png_set_bgr(png);
            png_set_filler(png, 0, PNG_FILLER_AFTER);
        } else {
            png_set_filler(png, 0, PNG_FILLER_BEFORE);
        }
        for (int y = 0; y < height; ++y)
            png_write_row(png,
                          pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(stride));
        png_write_end(png, info);
    } catch (...) {
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace Tile::SimApp
