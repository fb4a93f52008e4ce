#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the game keeps its files. The data folder is chosen once per run: --data-dir, then
// TILEVO_DATA_DIR, then $XDG_DATA_HOME/tilevo, then ~/.local/share/tilevo.
class Paths {
public:
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& dir);
    // Folder of the shipped resources: TILEVO_ASSETS, else assets/ beside the executable's
    // source tree as configured at build time.
    static std::filesystem::path AssetsPath();
    static void SetAssetsPath(const std::filesystem::path& dir);
    static void ResetStatics();
};

}  // namespace engine
