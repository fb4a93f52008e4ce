#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace LevelTool {

// What a content file holds, told apart by its keys.
enum class Kind { Group, Puzzle };

// Problems found in a level group or puzzle; empty when it is valid.
std::vector<std::string> Validate(const nlohmann::json& content, Kind& kind);

// Plain JSON text in the authoring or the resource form to its resource form, after validation;
// throws std::runtime_error with the problems when the text is not a valid group or puzzle.
std::string Encipher(std::string_view jsonText);
// Resource text back to indented JSON; throws when it does not decipher or parse.
std::string Decipher(std::string_view resourceText);
// Accepts plain JSON or resource text.
nlohmann::json ParseEither(std::string_view text);

// Builds every content/Journey/*.json and content/Puzzle/*.json into assets/<folder>/<name>.txt.
// Returns the number of files written; throws on the first invalid file, naming it.
int BuildAll(const std::filesystem::path& contentDir, const std::filesystem::path& assetsDir);

}  // namespace LevelTool
