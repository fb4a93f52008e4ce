/*
 * Finds shipped files by a name without extension and keeps their text in memory. LoadText checks
 * the name, then the cache, then the disk, and stores successful reads alone, so a missing
 * resource is searched for again on the next call. One mutex guards the cache and is held during
 * the disk read too, so two threads asking for the same name do not both read it.
 */
#include "engine/platform/Resources.h"

#include <array>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 4> kExtensions = {".csv", ".json", ".txt", ".bytes"};

std::mutex g_mutex;
// The transparent comparison lets find and contains take a string_view without building a string.
std::map<std::string, std::string, std::less<>> g_cache;

// Resource names are relative to the assets folder and may not climb out of it.
bool IsInsideAssets(std::string_view path) {
    if (path.empty()) return false;
    fs::path p(path);
    // Joining a rooted path to the assets folder with operator/ could replace the folder, so such
    // names are refused first.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole parts are compared: "a..b" passes, while "Data/../x" is refused although it would stay
    // inside.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<fs::path> Locate(std::string_view path) {
    const fs::path base = Paths::AssetsPath() / fs::path(path);
    for (std::string_view ext : kExtensions) {
        fs::path candidate = base;
        // Appended, not replaced, so a dot in the name survives: "Data/v1.2" becomes
        // "Data/v1.2.csv".
        candidate += std::string(ext);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!IsInsideAssets(path)) {
        Log::Warning("[Resources] refused resource path outside the assets folder: " +
                     std::string(path));
        return std::nullopt;
    }
    std::lock_guard lock(g_mutex);
    if (auto it = g_cache.find(path); it != g_cache.end()) return it->second;
    auto file = Locate(path);
    if (!file) {
        Log::Warning("[Resources] resource not found: " + std::string(path));
        return std::nullopt;
    }
    std::optional<std::string> text;
    try {
        // An empty result means the file went away after Locate found it. A throw, for instance
        // for a file over the default size limit, is logged with its reason and then ends in the
        // same warning below.
        text = JsonFile::ReadText(*file);
    } catch (const std::exception& e) {
        Log::Warning(std::string("[Resources] ") + e.what());
    }
    if (!text) {
        Log::Warning("[Resources] cannot read " + file->string());
        return std::nullopt;
    }
    g_cache.emplace(std::string(path), *text);
    return text;
}

bool Resources::Exists(std::string_view path) {
    if (!IsInsideAssets(path)) return false;
    std::lock_guard lock(g_mutex);
    // Nothing is read here, so true does not promise that LoadText succeeds: a file over the size
    // limit exists as well.
    return g_cache.contains(path) || Locate(path).has_value();
}

void Resources::ClearCache() {
    std::lock_guard lock(g_mutex);
    g_cache.clear();
}

}  // namespace engine
