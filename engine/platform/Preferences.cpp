#include "engine/platform/Preferences.h"

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/JsonNumbers.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

Json g_values = Json::object();
bool g_loaded = false;
// What the file holds as this run last read or wrote it: a save that would write the same
// text skips the write and its two fsyncs (several start-up steps save unchanged values).
std::optional<std::pair<fs::path, std::string>> g_stored;

// A file we could not read is moved aside so the next Save() does not silently destroy it.
void KeepAside(const fs::path& file, const std::string& reason) {
    const std::string failed = JsonFile::KeepAside(file);
    if (!failed.empty()) {
        Log::Error("[Preferences] " + reason + "; starting empty, and could not keep it aside as " +
                   JsonFile::AsidePathFor(file).string() + ": " + failed);
    } else {
        Log::Error("[Preferences] " + reason + "; starting empty, the file is kept as " +
                   JsonFile::AsidePathFor(file).string());
    }
}

void Load() {
    g_values = Json::object();
    g_stored.reset();
    const fs::path file = Preferences::FilePath();
    Json parsed;
    try {
        auto text = JsonFile::ReadText(file);
        if (!text) return;
        parsed = JsonFile::Parse<Json>(*text);
    } catch (const std::exception& e) {
        KeepAside(file, file.string() + ": " + e.what());
        return;
    }
    if (!parsed.is_object()) {
        KeepAside(file, file.string() + " is not a JSON object");
        return;
    }
    g_values = std::move(parsed);
    g_stored.emplace(file, g_values.dump());
}

Json& Values() {
    if (!g_loaded) {
        Load();
        // Set even when loading failed, so a bad file is handled once and the store then works
        // from empty.
        g_loaded = true;
    }
    return g_values;
}

// Keys whose stored number did not fit, reported once per run each.
std::set<std::string, std::less<>> g_misfitsReported;

void ReportMisfit(std::string_view key, const Json& value) {
    if (!g_misfitsReported.emplace(key).second) return;
    Log::Warning(fmt::format("[Preferences] {0}: {1} = {2} does not fit; using the default",
                             Preferences::FilePath().filename().string(), key, value.dump()));
}

// The pointer leads into the store and holds only until the next change to it; the getters copy
// the value out at once.
const Json* Find(std::string_view key) {
    Json& values = Values();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const Json* v = Find(key);
    if (v == nullptr || !v->is_number_integer()) return defaultValue;
    if (auto i = JsonInteger<int>(*v)) return *i;
    ReportMisfit(key, *v);
    return defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const Json* v = Find(key);
    if (v == nullptr || !v->is_number_float()) return defaultValue;
    const double d = v->get<double>();
    // A stored value beyond float's range would not convert.
    if (std::abs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
    ReportMisfit(key, *v);
    return defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const Json* v = Find(key);
    return v != nullptr && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    Values()[std::string(key)] = value;
}

void Preferences::SetFloat(std::string_view key, float value) {
    Values()[std::string(key)] = static_cast<double>(value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Values()[std::string(key)] = std::string(value);
}

bool Preferences::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    Json& values = Values();
    if (auto it = values.find(key); it != values.end()) values.erase(it);
}

void Preferences::DeleteAll() {
    // Going through Values() marks the store as loaded; otherwise the next access would bring the
    // old file's values back.
    Values() = Json::object();
}

bool Preferences::Save() {
    // Compact, and never more than the next start will read back: a store over the limit keeps
    // the file it had.
    const std::string text = Values().dump();
    if (auto reason = JsonFile::LimitError(text, JsonFile::kStoredMaxBytes)) {
        Log::Error("[Preferences] save refused, the file would hold " + *reason +
                   "; the previous file is kept");
        return false;
    }
    const fs::path file = FilePath();
    if (g_stored && g_stored->first == file && g_stored->second == text) return true;
    std::string error;
    if (!AtomicFile::Write(file, text, &error)) {
        Log::Error("[Preferences] save failed: " + error);
        return false;
    }
    g_stored.emplace(file, text);
    return true;
}

fs::path Preferences::FilePath() {
    return Paths::PersistentDataPath() / "prefs.json";
}

void Preferences::ResetStatics() {
    g_misfitsReported.clear();
    g_values = Json::object();
    g_loaded = false;
    g_stored.reset();
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Preferences);
