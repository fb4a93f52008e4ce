#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: one JSON file "prefs.json" in the data folder, read on first
// use. Values change in memory; Save() flushes with an atomic write (temporary file, fsync,
// rename), so an interrupted flush leaves the previous file intact. An unreadable or corrupt
// file is logged, kept aside as "prefs.json.corrupt" and gives an empty store. A Get of another
// type than the stored one gives the default. Main thread only.
class Preferences {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Flushes to disk; false (and an error line) when the write failed. Values unchanged since
    // the file was read or last written are not written again.
    static bool Save();

    // The file behind the store; tests point it elsewhere and reload to simulate a restart.
    static std::filesystem::path FilePath();
    // Forgets the in-memory values; the next access reads the file again.
    static void ResetStatics();
};

}  // namespace engine
