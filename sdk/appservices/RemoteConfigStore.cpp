#include "sdk/appservices/RemoteConfigStore.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/MainThread.h"
#include "engine/platform/BackgroundTask.h"
#include "engine/platform/Http.h"
#include "engine/platform/JsonFile.h"

#include "engine/core/StaticResets.h"

namespace AppServices {

namespace {

struct StoreState {
    std::map<std::string, std::string, std::less<>> defaults;
    std::optional<std::map<std::string, std::string, std::less<>>> fetched;
    std::map<std::string, std::string, std::less<>> active;
    std::string source;
    LastFetchStatus status = LastFetchStatus::Pending;
    std::string error;
    std::string fetchTime;
    int generation = 0;  // a reset forgets fetches still under way
};

StoreState& Store() {
    static StoreState state;
    return state;
}

std::optional<double> ParseDouble(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// Where the fetch ends, on the main thread: the document becomes the fetched values, or the
// fetch fails and nothing changes.
void Complete(int generation, std::optional<std::string> document, std::string error,
              const std::function<void(bool)>& done) {
    if (generation != Store().generation) return;
    if (document) {
        try {
            auto values = RemoteConfigStore::ParseDocument(*document);
            Store().fetched.emplace(values.begin(), values.end());
            Store().status = LastFetchStatus::Success;
            Store().error.clear();
            Store().fetchTime = UtcNow();
        } catch (const std::exception& e) {
            Store().status = LastFetchStatus::Failure;
            Store().error = e.what();
        }
    } else {
        Store().status = LastFetchStatus::Failure;
        Store().error = std::move(error);
    }
    if (done) done(true);
}

}  // namespace

const char* ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    return "Failure";
}

void RemoteConfigStore::SetSource(std::string source) {
    Store().source = std::move(source);
}

void RemoteConfigStore::SetDefaultsAsync(const std::map<std::string, std::string>& defaults,
                                         std::function<void()> done) {
    SetDefaults(defaults);
    const int generation = Store().generation;
    engine::MainThread::Post([generation, done = std::move(done)] {
        if (generation == Store().generation && done) done();
    });
}

void RemoteConfigStore::FetchAsync(std::function<void(bool)> done) {
    const int generation = Store().generation;
    Store().status = LastFetchStatus::Pending;
    const std::string source = Store().source;
    if (source.empty()) {
        engine::MainThread::Post([generation, done = std::move(done)] {
            Complete(generation, std::nullopt, "no remote configuration source is set", done);
        });
        return;
    }
    if (engine::Http::IsWebAddress(source)) {
        engine::Http::Get(source, kFetchTimeoutSeconds,
                          [generation, done = std::move(done)](const engine::HttpResult& r) {
                              if (r.ok)
                                  Complete(generation, r.body, "", done);
                              else
                                  Complete(generation, std::nullopt, r.error, done);
                          });
        return;
    }
    if (source.find("://") != std::string::npos) {
        engine::MainThread::Post([generation, source, done = std::move(done)] {
            Complete(generation, std::nullopt, "only http, https or a file path: " + source, done);
        });
        return;
    }
    // A file is read like every stored JSON file (regular files only, the size limit of a
    // fetched answer), off the main thread so a slow disk cannot stall a frame.
    auto document = std::make_shared<std::optional<std::string>>();
    auto error = std::make_shared<std::string>();
    engine::BackgroundTask::Run(
        [source, document, error] {
            try {
                *document = engine::JsonFile::ReadText(source, engine::JsonFile::kRemoteMaxBytes);
                if (!*document) *error = "cannot read " + source + ": no such file";
            } catch (const std::exception& e) {
                *error = e.what();
            }
        },
        [generation, document, error, done = std::move(done)] {
            Complete(generation, *document, *error, done);
        });
}

void RemoteConfigStore::ActivateAsync(std::function<void(bool)> done) {
    const bool activated = Activate();
    const int generation = Store().generation;
    engine::MainThread::Post([generation, activated, done = std::move(done)] {
        if (generation == Store().generation && done) done(activated);
    });
}

LastFetchStatus RemoteConfigStore::GetLastFetchStatus() {
    return Store().status;
}

const std::string& RemoteConfigStore::LastFetchError() {
    return Store().error;
}

std::string RemoteConfigStore::LastFetchTime() {
    return Store().fetchTime;
}

std::vector<std::string> RemoteConfigStore::FetchedKeys() {
    std::vector<std::string> keys;
    for (const auto& [k, v] : Store().active) keys.push_back(k);
    return keys;
}

std::map<std::string, std::string> RemoteConfigStore::ParseDocument(std::string_view text) {
    nlohmann::json j;
    try {
        j = engine::JsonFile::Parse(text, engine::JsonFile::kRemoteMaxBytes);
    } catch (const engine::JsonFile::Error& e) {
        throw std::invalid_argument(e.what());
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument(std::string("not JSON: ") + e.what());
    }
    if (!j.is_object()) throw std::invalid_argument("not a JSON object of keys and values");
    std::map<std::string, std::string> values;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it->is_null()) throw std::invalid_argument("\"" + it.key() + "\" has no value");
        values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    }
    return values;
}

int64_t ConfigValue::LongValue() const {
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (!text.empty() && end == text.c_str() + text.size()) return value;
    auto d = ParseDouble(text);
    return d && *d > -9.2e18 && *d < 9.2e18 ? static_cast<int64_t>(*d) : 0;
}

double ConfigValue::DoubleValue() const {
    return ParseDouble(text).value_or(0.0);
}

std::optional<double> ConfigValue::NumberValue() const {
    auto value = ParseDouble(text);
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

bool ConfigValue::BooleanValue() const {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true" || lower == "1" || lower == "yes" || lower == "on" || lower == "t" ||
           lower == "y";
}

void RemoteConfigStore::SetDefaults(const std::map<std::string, std::string>& defaults) {
    Store().defaults = {defaults.begin(), defaults.end()};
}

void RemoteConfigStore::SetFetched(const std::map<std::string, std::string>& values) {
    Store().fetched.emplace(values.begin(), values.end());
}

bool RemoteConfigStore::Activate() {
    if (!Store().fetched) return false;
    Store().active = std::move(*Store().fetched);
    Store().fetched.reset();
    return true;
}

ConfigValue RemoteConfigStore::GetValue(std::string_view key) {
    if (auto it = Store().active.find(key); it != Store().active.end()) {
        return {it->second, ValueSource::Remote};
    }
    if (auto it = Store().defaults.find(key); it != Store().defaults.end()) {
        return {it->second, ValueSource::Default};
    }
    return {};
}

std::vector<std::string> RemoteConfigStore::Keys() {
    std::set<std::string> keys;
    for (auto& [k, v] : Store().defaults) keys.insert(k);
    for (auto& [k, v] : Store().active) keys.insert(k);
    return {keys.begin(), keys.end()};
}

void RemoteConfigStore::ResetStatics() {
    const int generation = Store().generation + 1;
    Store() = StoreState{};
    Store().generation = generation;
}

}  // namespace AppServices

TILEVO_REGISTER_RESET(AppServices::RemoteConfigStore);
