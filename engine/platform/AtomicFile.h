#pragma once

#include <filesystem>
#include <functional>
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

    // Removes what interrupted writes left in `folder` (anything but a folder named *.tmp),
    // once at start, with a log line for each; returns how many went.
    static int RemoveLeftovers(const std::filesystem::path& folder);

    // Called after every write that replaced its file, with the file: a host whose files
    // live in memory until it copies them out (the browser's) copies them then. Null: none.
    static void SetOnWritten(std::function<void(const std::filesystem::path&)> onWritten);

    // Test hook: stop every write after the temporary file is flushed and before the rename,
    // as a crash there would, and report failure.
    static void SetSimulateCrashBeforeRename(bool enabled);
    // Test hook: let `writes` more writes succeed, then die as a kill would: the next write
    // stops before its rename and every later one fails at once. Negative switches it off.
    static void SetSimulateCrashAfterWrites(int writes);
    static void ResetStatics();
};

}  // namespace engine
