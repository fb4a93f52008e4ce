#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Read-only shipped resources by path without extension: "Data/TbShape" is the first of
// assets/Data/TbShape.csv, .json, .txt, .bytes that exists. Loaded lazily, kept for the run.
class Resources {
public:
    // The file's bytes, or nothing (with a warning) when no such resource exists.
    static std::optional<std::string> LoadText(std::string_view path);
    static bool Exists(std::string_view path);
    static void ClearCache();
};

}  // namespace engine
