/*
 * Keeps the preferences as one JSON object in memory. Access goes through Values(), which loads
 * the file once; setters and deletions change only that object, and Save() writes all of it back.
 * The path is asked for again at each load and save, so changing the data folder after a load
 * makes Save() write the old values to the new place.
 */
#include "engine/platform/Preferences.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

Json g_values = Json::object();
bool g_loaded = false;

// A file we could not read is moved aside so the next Save() does not silently destroy it.
void KeepAside(const fs::path& file, const std::string& reason) {
    fs::path aside = file;
    // This appends to the whole name, giving "prefs.json.corrupt"; the rename replaces one kept
    // earlier.
    aside += ".corrupt";
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Error("[Preferences] " + reason + "; starting empty, and could not keep it aside as " +
                   aside.string() + ": " + ec.message());
    } else {
        Log::Error("[Preferences] " + reason + "; starting empty, the file is kept as " +
                   aside.string());
    }
}

void Load() {
    g_values = Json::object();
    const fs::path file = Preferences::FilePath();
    std::error_code ec;
    // A missing file is the normal first start, so nothing is logged.
    if (!fs::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || in.bad()) {
        KeepAside(file, "cannot read " + file.string());
        return;
    }
    // The last argument turns exceptions off: bad text, an empty file included, comes back as a
    // discarded value.
    Json parsed = Json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        KeepAside(file, file.string() + " is not a JSON object");
        return;
    }
    g_values = std::move(parsed);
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
    if (v == nullptr) return defaultValue;
    // This test comes first because is_number_integer() is also true for unsigned values. A stored
    // 4294967295 exceeds the int maximum and gives the default.
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u)
                                                                           : defaultValue;
    }
    if (v->is_number_integer()) {
        auto i = v->get<int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()
                   ? static_cast<int>(i)
                   : defaultValue;
    }
    return defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const Json* v = Find(key);
    // Whole numbers written without a decimal point are integers to the parser, so a stored 1
    // gives the default and 1.0 gives 1.
    return v != nullptr && v->is_number_float() ? v->get<float>() : defaultValue;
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
    const std::string text = Values().dump(2);
    std::string error;
    if (!AtomicFile::Write(FilePath(), text, &error)) {
        Log::Error("[Preferences] save failed: " + error);
        return false;
    }
    return true;
}

fs::path Preferences::FilePath() {
    return Paths::PersistentDataPath() / "prefs.json";
}

void Preferences::ResetStatics() {
    g_values = Json::object();
    g_loaded = false;
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::Preferences);
