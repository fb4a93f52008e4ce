#pragma once

#include <filesystem>

namespace engine {

// The next name of a key screenshot in dir: "tilevo-NNN.png", one after the highest number
// already there, so pictures of earlier runs are never written over (001 in an empty folder).
std::filesystem::path NextScreenshotPath(const std::filesystem::path& dir);

}  // namespace engine
