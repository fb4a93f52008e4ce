#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Synthesised clips kept in a RecipeFile, so a later start reads them instead of making them
// again; the recipe is a hash of the synthesiser's sources.
class SoundCache {
public:
    // The kind its files name (RecipeFile).
    static constexpr std::string_view kKind = "TILEVO-SOUNDS-2";
    // The recipe this build makes its sounds from.
    static std::string_view Recipe();

    static std::string Encode(std::string_view recipe, const std::vector<AudioClip>& clips);
    // Empty when the bytes are not a whole cache of this recipe.
    static std::optional<std::vector<AudioClip>> Decode(std::string_view recipe,
                                                        std::string_view bytes);

    static std::optional<std::vector<AudioClip>> Read(const std::filesystem::path& file);
    // False (with a log line) when the file could not be written; nothing else changes.
    static bool Write(const std::filesystem::path& file, const std::vector<AudioClip>& clips);
};

}  // namespace engine
