/*
 * Resolves the data and assets folders from overrides, environment variables and built-in
 * defaults. One mutex guards the shared state, and paths are returned by copy, so a caller keeps
 * its value after a later change.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::mutex g_mutex;
std::optional<fs::path> g_dataPath;  // chosen on first use, then fixed for the run
// True once the current data folder is known to exist; while false, each request tries to create
// it again.
bool g_dataReady = false;
std::optional<fs::path> g_assetsPath;

std::optional<fs::path> FromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return fs::path(value);
}

fs::path ChooseDataPath() {
    if (auto dir = FromEnv("TILEVO_DATA_DIR")) return *dir;
    if (auto xdg = FromEnv("XDG_DATA_HOME")) return *xdg / "tilevo";
    if (auto home = FromEnv("HOME")) return *home / ".local" / "share" / "tilevo";
    fs::path fallback = fs::current_path() / "tilevo-data";
    Log::Warning("[Paths] neither HOME nor XDG_DATA_HOME is set; using " + fallback.string());
    return fallback;
}

}  // namespace

fs::path Paths::PersistentDataPath() {
    std::lock_guard lock(g_mutex);
    if (!g_dataPath) g_dataPath = ChooseDataPath();
    // A failed creation is logged but the path is still returned, so callers can meet a folder
    // that is not there.
    if (!g_dataReady) {
        std::error_code ec;
        fs::create_directories(*g_dataPath, ec);
        if (ec) {
            Log::Error("[Paths] cannot create the data folder " + g_dataPath->string() + ": " +
                       ec.message());
        } else {
            g_dataReady = true;
        }
    }
    return *g_dataPath;
}

void Paths::SetPersistentDataPath(const fs::path& dir) {
    std::lock_guard lock(g_mutex);
    g_dataPath = dir;
    // The new folder has not been created yet, so the next request must do it.
    g_dataReady = false;
}

fs::path Paths::AssetsPath() {
    std::lock_guard lock(g_mutex);
    if (g_assetsPath) return *g_assetsPath;
    // Unlike the data folder, this choice is not stored: the variable is read on each call until
    // an override is set.
    if (auto dir = FromEnv("TILEVO_ASSETS")) return *dir;
    return fs::path(TILEVO_SOURCE_ASSETS);
}

void Paths::SetAssetsPath(const fs::path& dir) {
    std::lock_guard lock(g_mutex);
    g_assetsPath = dir;
}

void Paths::ResetStatics() {
    std::lock_guard lock(g_mutex);
    g_dataPath.reset();
    g_dataReady = false;
    g_assetsPath.reset();
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Paths);
