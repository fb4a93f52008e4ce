#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file so that a crash at any moment leaves either the old or the new contents:
// temporary file in the same folder, fsync, rename over the target, fsync the folder.
class AtomicFile {
public:
    // False with a reason in `error` when the file could not be replaced; the old one is kept.
    static bool Write(const std::filesystem::path& file, std::string_view contents,
                      std::string* error = nullptr);

    // The temporary file used for `file` (a leftover of an interrupted write).
    static std::filesystem::path TempPathFor(const std::filesystem::path& file);

    // Test hook: stop every write after the temporary file is flushed and before the rename,
    // as a crash there would, and report failure.
    static void SetSimulateCrashBeforeRename(bool enabled);
    static void ResetStatics();
};

}  // namespace engine
