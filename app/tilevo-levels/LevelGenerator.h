#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace LevelTool {

struct GenerateOptions {
    std::string name;
    int count = 30;
    uint32_t seed = 1;
    // 0 (gentle) to 1 (hard): where the journey's curve starts; each journey rises from it.
    float difficulty = 0;
};

// Drafts a level group in the authoring form: starting maps from pattern families (mirrored
// halves, frames, stripes, steps, letters, pillars, corners, crosses), score and collect
// levels mixed, difficulty rising along the group with a breather every few levels. Same
// options, same group. What ships is reviewed and edited by hand.
nlohmann::json GenerateGroup(const GenerateOptions& options);

}  // namespace LevelTool
