/*
 * Wraps a payload in a header that tells whether it can be reused. Write() encodes and stores it,
 * Read() loads the file, has Decode() compare the header, and passes the payload to the caller's
 * check. Encode() and Decode() must keep the same field order and widths.
 */
#include "engine/platform/RecipeFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/Bytes.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

std::string RecipeFile::Encode(std::string_view kind, std::string_view recipe,
                               std::string_view payload) {
    std::string out;
    // The 16 is the three length fields: 4 + 4 + 8 bytes.
    out.reserve(kind.size() + recipe.size() + payload.size() + 16);
    PutBytes<uint32_t>(out, static_cast<uint32_t>(kind.size()));
    out.append(kind);
    PutBytes<uint32_t>(out, static_cast<uint32_t>(recipe.size()));
    out.append(recipe);
    PutBytes<uint64_t>(out, payload.size());
    out.append(payload);
    return out;
}

std::optional<std::string_view> RecipeFile::Decode(std::string_view kind, std::string_view recipe,
                                                   std::string_view bytes) {
    ByteReader in(bytes);
    uint32_t kindSize = 0, recipeSize = 0;
    uint64_t payloadSize = 0;
    std::string_view storedKind, storedRecipe, payload;
    // The order is the file layout: each length is read before the bytes it measures, and the
    // first failure stops the chain. The final done() rejects trailing bytes.
    if (!in.Get(kindSize) || !in.Take(kindSize, storedKind) || storedKind != kind ||
        !in.Get(recipeSize) || !in.Take(recipeSize, storedRecipe) || storedRecipe != recipe ||
        !in.Get(payloadSize) || !in.Take(payloadSize, payload) || !in.done())
        return std::nullopt;
    // The view owns nothing, so the bytes must outlive it. An empty payload is still a success,
    // distinct from nullopt.
    return payload;
}

bool RecipeFile::Read(const std::filesystem::path& file, std::string_view kind,
                      std::string_view recipe,
                      const std::function<bool(std::string_view payload)>& accept) {
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    if (!stream) return false;
    // In one read: a character at a time costs more than what the file spares.
    std::string bytes(static_cast<size_t>(std::max<std::streamoff>(stream.tellg(), 0)), '\0');
    stream.seekg(0);
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read is dropped whole, so Decode() does not see a partly filled buffer.
    if (stream.gcount() != static_cast<std::streamsize>(bytes.size())) bytes.clear();
    const auto payload = Decode(kind, recipe, bytes);
    // The payload is valid only during this call, because the buffer is local; accept must copy
    // what it keeps.
    if (payload && accept(*payload)) return true;
    Log::Info(
        fmt::format("[Cache] {0} is of another recipe or damaged; making it again", file.string()));
    return false;
}

bool RecipeFile::Write(const std::filesystem::path& file, std::string_view kind,
                       std::string_view recipe, std::string_view payload) {
    // The error code keeps folder creation from throwing; the result depends on the write alone.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (AtomicFile::Write(file, Encode(kind, recipe, payload), &error)) return true;
    Log::Warning(fmt::format("[Cache] {0} not written: {1}", file.string(), error));
    return false;
}

}  // namespace engine
