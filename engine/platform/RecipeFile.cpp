/*
 * Stores a payload behind a header that lets a later start judge whether it can still be used.
 * Encode and Decode are mirror images: a field added or moved in one has to change in the other.
 * Write wraps the payload and passes it to the atomic writer; Read loads the file, lets Decode
 * check it and leaves the last word to the caller's accept. Missing, foreign and damaged files
 * come back as the same false, so a caller needs a single fallback: making the content again.
 */
#include "engine/platform/RecipeFile.h"

#include <zlib.h>

#include <cstdint>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Bytes.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFile.h"

namespace engine {

namespace {

// The first call, with Z_NULL, fetches zlib's starting value. crc32_z takes the length as a
// size_t, so a large payload needs no splitting.
uint32_t Checksum(std::string_view bytes) {
    uLong crc = crc32_z(0L, Z_NULL, 0);
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    return static_cast<uint32_t>(crc);
}

}  // namespace

std::string RecipeFile::Encode(std::string_view kind, std::string_view recipe,
                               std::string_view payload) {
    std::string out;
    out.reserve(kind.size() + recipe.size() + payload.size() + 16);
    // Both names carry their length in front, so they may hold any bytes. A 3-byte kind, a 4-byte
    // recipe and a 10-byte payload give 4 + 3 + 4 + 4 + 8 + 4 + 10 = 37 bytes.
    PutBytes<uint32_t>(out, static_cast<uint32_t>(kind.size()));
    out.append(kind);
    PutBytes<uint32_t>(out, static_cast<uint32_t>(recipe.size()));
    out.append(recipe);
    PutBytes<uint64_t>(out, payload.size());
    PutBytes<uint32_t>(out, Checksum(payload));
    out.append(payload);
    return out;
}

std::optional<std::string_view> RecipeFile::Decode(std::string_view kind, std::string_view recipe,
                                                   std::string_view bytes) {
    ByteReader in(bytes);
    uint32_t kindSize = 0, recipeSize = 0, checksum = 0;
    uint64_t payloadSize = 0;
    std::string_view storedKind, storedRecipe, payload;
    // The order is that of Encode, and each size has to be read before the Take that uses it.
    // done() turns away bytes left after the payload, and the checksum runs last because it has to
    // go over the whole payload.
    if (!in.Get(kindSize) || !in.Take(kindSize, storedKind) || storedKind != kind ||
        !in.Get(recipeSize) || !in.Take(recipeSize, storedRecipe) || storedRecipe != recipe ||
        !in.Get(payloadSize) || !in.Get(checksum) || !in.Take(payloadSize, payload) || !in.done() ||
        Checksum(payload) != checksum)
        return std::nullopt;
    // The view points into the caller's buffer, which must outlive it; Read keeps its string until
    // accept has returned.
    return payload;
}

bool RecipeFile::Read(const std::filesystem::path& file, std::string_view kind,
                      std::string_view recipe,
                      const std::function<bool(std::string_view payload)>& accept) {
    std::optional<std::string> bytes;
    try {
        bytes = JsonFile::ReadText(file, kMaxBytes);
    } catch (const std::exception& e) {
        Log::Info(fmt::format("[Cache] {0}; making it again", e.what()));
        return false;
    }
    if (!bytes) return false;
    const auto payload = Decode(kind, recipe, *bytes);
    // accept sees a payload only after the kind, recipe and checksum have matched; its refusal
    // counts as damage.
    if (payload && accept(*payload)) return true;
    Log::Info(
        fmt::format("[Cache] {0} is of another recipe or damaged; making it again", file.string()));
    return false;
}

bool RecipeFile::Write(const std::filesystem::path& file, std::string_view kind,
                       std::string_view recipe, std::string_view payload) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // The cache is ours alone: a folder or anything else but a file in its place makes way.
    const auto type = fs::symlink_status(file, ec).type();
    // symlink_status does not follow links, so a link in this place is itself removed and its
    // target stays.
    if (type != fs::file_type::not_found && type != fs::file_type::regular)
        fs::remove_all(file, ec);
    std::string error;
    if (AtomicFile::Write(file, Encode(kind, recipe, payload), &error)) return true;
    Log::Warning(fmt::format("[Cache] {0} not written: {1}", file.string(), error));
    return false;
}

}  // namespace engine
