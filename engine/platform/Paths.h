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
    // Folder of the shipped resources: TILEVO_ASSETS; else share/tilevo/assets of the prefix
    // the executable is installed under (<prefix>/bin/tilevo), when it exists; else the build
    // folder's game-assets/ (the checkout's assets/ linked in, the enciphered levels generated).
    static std::filesystem::path AssetsPath();
    // The installed assets folder for an executable at `executable`.
    static std::filesystem::path InstalledAssetsFor(const std::filesystem::path& executable);
    static void SetAssetsPath(const std::filesystem::path& dir);
    static void ResetStatics();
};

}  // namespace engine
