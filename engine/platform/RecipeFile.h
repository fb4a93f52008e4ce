#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Something made at start-up (sounds, pictures) kept in one file, so a later start reads it
// instead of making it again. The file names its kind and the recipe it was made from (a hash of
// the sources that make it, fixed at build time); a file of another kind or recipe, or one that
// does not read back whole or whose checksum fails, is not used, and what it held is made again.
class RecipeFile {
public:
    // A cache file larger than this is not one of ours.
    static constexpr size_t kMaxBytes = 64u << 20;

    static std::string Encode(std::string_view kind, std::string_view recipe,
                              std::string_view payload);
    // The payload; empty when the bytes are not a whole file of this kind and recipe.
    static std::optional<std::string_view> Decode(std::string_view kind, std::string_view recipe,
                                                  std::string_view bytes);

    // Hands the payload to accept, which decodes it and says whether it was whole. False when
    // there is no file (quietly) or it is of another recipe, damaged, too large or not a regular
    // file (with a log line).
    static bool Read(const std::filesystem::path& file, std::string_view kind,
                     std::string_view recipe,
                     const std::function<bool(std::string_view payload)>& accept);
    // Atomic; false (with a log line) when the file could not be written, nothing else changes.
    static bool Write(const std::filesystem::path& file, std::string_view kind,
                      std::string_view recipe, std::string_view payload);
};

}  // namespace engine
