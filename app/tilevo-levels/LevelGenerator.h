#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace LevelTool {

struct GenerateOptions {
    std::string name;
    int count = 30;
    uint32_t seed = 1;
    // 0 (gentle) to 1 (hard): where the journey's curve starts; each journey rises from it.
    float difficulty = 0;
    // Starting maps (their filled cells, MapCells) the draft must not use again.
    std::set<uint64_t> avoid;
};

// The starting maps of every journey group in folder (content/Journey) but the pre-filled
// classic boards ("default") and the group named except.
std::set<uint64_t> StartingMaps(const std::filesystem::path& folder, const std::string& except);

// Drafts a level group in the authoring form: starting maps from pattern families (mirrored
// halves, frames, stripes, steps, letters, pictures, channels, pillars, corners, crosses),
// each map used once, score and collect levels mixed, difficulty rising along the group with
// a breather every few levels, and each level's curve point (JourneyCurve). Same options,
// same group. The targets are drafts for `tune`; what ships is reviewed by hand.
nlohmann::json GenerateGroup(const GenerateOptions& options);

}  // namespace LevelTool
