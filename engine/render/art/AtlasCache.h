#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/art/Atlas.h"

namespace engine::art {

// The packed atlas kept in a RecipeFile, so a window start uploads it instead of drawing every
// picture again; the recipe is a hash of the drawing code's sources.
class AtlasCache {
public:
    // The kind its files name (RecipeFile).
    static constexpr std::string_view kKind = "TILEVO-ATLAS-1";
    // The recipe this build draws its pictures from.
    static std::string_view Recipe();

    static std::string Encode(std::string_view recipe, const Atlas& atlas);
    // Empty when the bytes are not a whole atlas of this recipe.
    static std::optional<Atlas> Decode(std::string_view recipe, std::string_view bytes);

    static std::optional<Atlas> Read(const std::filesystem::path& file);
    // False (with a log line) when the file could not be written; nothing else changes.
    static bool Write(const std::filesystem::path& file, const Atlas& atlas);
};

}  // namespace engine::art
