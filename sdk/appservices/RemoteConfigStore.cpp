/*
 * Keeps configuration values in three maps: defaults, fetched values that wait, and active ones.
 * Fetched values become visible when Activate moves them to the active map, which GetValue
 * searches before the defaults. Values stay text, and ConfigValue converts them when a typed
 * reader asks. The maps sit in one shared state with a generation number, by which posted
 * callbacks notice a reset that came after they were queued.
 */
#include "sdk/appservices/RemoteConfigStore.h"
#include "sdk/appservices/RemoteConfigState.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/MainThread.h"
#include "engine/platform/JsonFile.h"

#include "engine/core/StaticResets.h"

namespace AppServices {

namespace detail {

State& S() {
    static State state;
    return state;
}

}  // namespace detail

namespace {

using detail::S;
using detail::State;

// The whole text must be consumed: "1.5" gives 1.5, but "1.5x" gives nothing. strtod also takes
// "inf" and "nan", so callers must expect values that are not finite.
std::optional<double> ParseDouble(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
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
    // Reached only by a value outside the enumerators.
    return "Failure";
}

void RemoteConfigStore::SetSource(std::string source) {
    S().source = std::move(source);
}

// The defaults are in place when this returns; only the callback waits for the main thread's
// queue.
void RemoteConfigStore::SetDefaultsAsync(const std::map<std::string, std::string>& defaults,
                                         std::function<void()> done) {
    SetDefaults(defaults);
    const int generation = S().generation;
    engine::MainThread::Post([generation, done = std::move(done)] {
        if (generation == S().generation && done) done();
    });
}

// Activation happens inside the call, so reads see the new values before the callback runs.
void RemoteConfigStore::ActivateAsync(std::function<void(bool)> done) {
    const bool activated = Activate();
    const int generation = S().generation;
    engine::MainThread::Post([generation, activated, done = std::move(done)] {
        if (generation == S().generation && done) done(activated);
    });
}

LastFetchStatus RemoteConfigStore::GetLastFetchStatus() {
    return S().status;
}

const std::string& RemoteConfigStore::LastFetchError() {
    return S().error;
}

std::string RemoteConfigStore::LastFetchTime() {
    return S().fetchTime;
}

std::vector<std::string> RemoteConfigStore::FetchedKeys() {
    std::vector<std::string> keys;
    for (const auto& [k, v] : S().active) keys.push_back(k);
    return keys;
}

std::map<std::string, std::string> RemoteConfigStore::ParseDocument(std::string_view text) {
    nlohmann::json j;
    try {
        j = engine::JsonFile::Parse(text, engine::JsonFile::kRemoteMaxBytes);
    } catch (const engine::JsonFile::Error& e) {
        // Both kinds of parse error become std::invalid_argument, the one type callers have to
        // expect for a bad document.
        throw std::invalid_argument(e.what());
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument(std::string("not JSON: ") + e.what());
    }
    if (!j.is_object()) throw std::invalid_argument("not a JSON object of keys and values");
    std::map<std::string, std::string> values;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it->is_null()) throw std::invalid_argument("\"" + it.key() + "\" has no value");
        // Texts are stored without quotes and the rest as JSON text: "a" becomes a, 5 becomes 5
        // and [1,2] becomes [1,2].
        values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    }
    return values;
}

// Whole integers are read directly, which keeps digits a double would lose; strtoll clamps those
// out of range. Other numbers go through double and lose their fraction: "12.7" stops strtoll at
// the point and gives 12, and "1e3" gives 1000.
int64_t ConfigValue::LongValue() const {
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (!text.empty() && end == text.c_str() + text.size()) return value;
    auto d = ParseDouble(text);
    // The bounds lie just inside the int64_t range (about 9.22e18), because converting a double
    // beyond it is undefined. NaN fails both comparisons and gives 0.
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
    // The single letters "t" and "y" count as true as well.
    return lower == "true" || lower == "1" || lower == "yes" || lower == "on" || lower == "t" ||
           lower == "y";
}

void RemoteConfigStore::SetDefaults(const std::map<std::string, std::string>& defaults) {
    S().defaults = {defaults.begin(), defaults.end()};
}

void RemoteConfigStore::SetFetched(const std::map<std::string, std::string>& values) {
    // Replaces any fetched set still waiting; the two are not merged.
    S().fetched.emplace(values.begin(), values.end());
}

// The active map is replaced as a whole, so a key absent from the new set falls back to its
// default.
bool RemoteConfigStore::Activate() {
    if (!S().fetched) return false;
    S().active = std::move(*S().fetched);
    // A moved-from map would still count as fetched, and a second Activate would then replace the
    // active values with whatever it held.
    S().fetched.reset();
    return true;
}

// The maps compare with std::less<>, so the lookup needs no temporary string. An unknown key gives
// an empty text with source Static.
ConfigValue RemoteConfigStore::GetValue(std::string_view key) {
    if (auto it = S().active.find(key); it != S().active.end()) {
        return {it->second, ValueSource::Remote};
    }
    if (auto it = S().defaults.find(key); it != S().defaults.end()) {
        return {it->second, ValueSource::Default};
    }
    return {};
}

// The set merges keys found in both maps and returns them sorted.
std::vector<std::string> RemoteConfigStore::Keys() {
    std::set<std::string> keys;
    for (auto& [k, v] : S().defaults) keys.insert(k);
    for (auto& [k, v] : S().active) keys.insert(k);
    return {keys.begin(), keys.end()};
}

void RemoteConfigStore::ResetStatics() {
    // The count survives the reset: a callback queued at generation 3 finds 4 and drops out.
    // Starting again from 0 could make an old callback match.
    const int generation = S().generation + 1;
    S() = State{};
    S().generation = generation;
}

}  // namespace AppServices

TILEVO_REGISTER_RESET(AppServices::RemoteConfigStore);
