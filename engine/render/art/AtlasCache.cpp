/*
 * Turns a packed atlas into bytes and back, so a later start can load it instead of drawing.
 * Encode and Write wrap the output of EncodeAtlas in a RecipeFile under a kind and a recipe;
 * Decode and Read unwrap it and hand the payload to DecodeAtlas. The two inner functions must keep
 * the same fields, widths and order, as the payload carries no field tags. Pages come before
 * entries, so each entry can be checked against its page while reading.
 */
#include "engine/render/art/AtlasCache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/Bytes.h"
#include "engine/platform/RecipeFile.h"

namespace engine::art {

namespace {

// Larger pages or longer names than these are not ours.
constexpr int32_t kMaxSide = 4 * Atlas::kPageSize;
constexpr uint32_t kMaxName = 256;
// All pages together: a damaged count of empty pages must not claim gigabytes.
constexpr uint64_t kMaxPixelBytes = 256ull << 20;

void PutRect(std::string& out, const Rect& r) {
    for (float v : {r.x, r.y, r.width, r.height}) PutFloat(out, v);
}

// Rows above the last one with a coloured pixel; the rest of a page is left transparent (the
// last page is mostly empty), and a new Raster starts so.
int UsedRows(const Raster& page) {
    // Bytes up to and including the last non-zero one, rounded up to whole rows. At width 2048 a
    // row is 8192 bytes, so 8193 used bytes give 2 rows; a page of zeros gives 0.
    const size_t row = size_t(page.width()) * 4;
    const std::vector<uint8_t>& px = page.pixels();
    const auto last = std::find_if(px.rbegin(), px.rend(), [](uint8_t b) { return b != 0; });
    const size_t used = static_cast<size_t>(px.rend() - last);
    return static_cast<int>((used + row - 1) / row);
}

std::string EncodeAtlas(const Atlas& atlas) {
    std::string out;
    size_t pixels = 0;
    for (const Raster& page : atlas.pages) pixels += page.pixels().size();
    // Only an estimate: it counts whole pages although blank rows are dropped below.
    out.reserve(pixels + atlas.entries.size() * 64 + 16);
    PutBytes<uint32_t>(out, static_cast<uint32_t>(atlas.pages.size()));
    for (const Raster& page : atlas.pages) {
        PutBytes<int32_t>(out, page.width());
        PutBytes<int32_t>(out, page.height());
        const int rows = UsedRows(page);
        PutBytes<int32_t>(out, rows);
        out.append(reinterpret_cast<const char*>(page.pixels().data()),
                   size_t(page.width()) * rows * 4);
    }
    PutBytes<uint32_t>(out, static_cast<uint32_t>(atlas.entries.size()));
    for (const AtlasEntry& entry : atlas.entries) {
        PutBytes<uint32_t>(out, static_cast<uint32_t>(entry.name.size()));
        out.append(entry.name);
        PutBytes<int32_t>(out, entry.page);
        PutRect(out, entry.pixels);
        PutFloat(out, entry.size.x);
        PutFloat(out, entry.size.y);
        for (float b : entry.border) PutFloat(out, b);
    }
    return out;
}

std::optional<Atlas> DecodeAtlas(std::string_view payload) {
    ByteReader in(payload);
    Atlas atlas;
    uint32_t pageCount = 0;
    uint64_t pixelBytes = 0;
    if (!in.Get(pageCount)) return std::nullopt;
    for (uint32_t i = 0; i < pageCount; ++i) {
        int32_t width = 0, height = 0, rows = 0;
        std::string_view rgba;
        // The sides are bounded before Take multiplies them, and rows may not exceed height, or
        // the copy below would run past the page.
        if (!in.Get(width) || !in.Get(height) || width <= 0 || height <= 0 || width > kMaxSide ||
            height > kMaxSide || !in.Get(rows) || rows < 0 || rows > height ||
            !in.Take(size_t(width) * rows * 4, rgba))
            return std::nullopt;
        // Counts the full height, not the stored rows, because the Raster allocates all of it;
        // hence the check comes first. A 2048 by 2048 page is 16 MiB, so 16 of them pass and a
        // 17th is refused.
        pixelBytes += uint64_t(width) * uint64_t(height) * 4;
        if (pixelBytes > kMaxPixelBytes) return std::nullopt;
        Raster page(width, height);
        std::memcpy(page.data(), rgba.data(), rgba.size());
        atlas.pages.push_back(std::move(page));
    }
    uint32_t entryCount = 0;
    if (!in.Get(entryCount)) return std::nullopt;
    for (uint32_t i = 0; i < entryCount; ++i) {
        AtlasEntry entry;
        uint32_t nameSize = 0;
        std::string_view name;
        Rect& r = entry.pixels;
        // The sign of the page is tested before the cast to unsigned. With no pages every entry
        // fails here, so the index into atlas.pages below is in range.
        if (!in.Get(nameSize) || nameSize > kMaxName || !in.Take(nameSize, name) ||
            !in.Get(entry.page) || entry.page < 0 ||
            static_cast<uint32_t>(entry.page) >= pageCount || !in.GetFloat(r.x) ||
            !in.GetFloat(r.y) || !in.GetFloat(r.width) || !in.GetFloat(r.height) ||
            !in.GetFloat(entry.size.x) || !in.GetFloat(entry.size.y))
            return std::nullopt;
        for (float& b : entry.border)
            if (!in.GetFloat(b)) return std::nullopt;
        // A picture outside its page would read pixels that are not there.
        const Raster& page = atlas.pages[entry.page];
        // Written as a negated whole so that a NaN, which fails every comparison, is refused too.
        if (!(r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 &&
              r.x + r.width <= page.width() && r.y + r.height <= page.height()))
            return std::nullopt;
        entry.name = std::string(name);
        atlas.entries.push_back(std::move(entry));
    }
    // Bytes left over after the last entry also refuse the atlas.
    if (!in.done()) return std::nullopt;
    return atlas;
}

}  // namespace

std::string_view AtlasCache::Recipe() {
    return TILEVO_ART_RECIPE;
}

std::string AtlasCache::Encode(std::string_view recipe, const Atlas& atlas) {
    return RecipeFile::Encode(kKind, recipe, EncodeAtlas(atlas));
}

std::optional<Atlas> AtlasCache::Decode(std::string_view recipe, std::string_view bytes) {
    const auto payload = RecipeFile::Decode(kKind, recipe, bytes);
    if (!payload) return std::nullopt;
    return DecodeAtlas(*payload);
}

std::optional<Atlas> AtlasCache::Read(const std::filesystem::path& file) {
    std::optional<Atlas> atlas;
    // The callback keeps the decoded atlas and reports whether it was usable; if it never runs or
    // decoding fails, the result stays empty.
    RecipeFile::Read(file, kKind, Recipe(), [&](std::string_view payload) {
        atlas = DecodeAtlas(payload);
        return atlas.has_value();
    });
    return atlas;
}

bool AtlasCache::Write(const std::filesystem::path& file, const Atlas& atlas) {
    return RecipeFile::Write(file, kKind, Recipe(), EncodeAtlas(atlas));
}

}  // namespace engine::art
