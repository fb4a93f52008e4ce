/*
 * Keeps configuration texts in three maps: defaults, a fetched set that waits, and the active set.
 * SetFetched fills the waiting set and Activate moves it into the active one; GetValue looks there
 * first and then in the defaults. Conversion to a number or boolean happens on each read of a
 * ConfigValue, so the stored text stays unchanged.
 */
#include "sdk/appservices/RemoteConfigStore.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>

#include "engine/core/StaticResets.h"

namespace AppServices {

namespace {

struct State {
    std::map<std::string, std::string, std::less<>> defaults;
    // An empty optional means nothing waits; an empty map is still a fetch, and activating it
    // clears the active values.
    std::optional<std::map<std::string, std::string, std::less<>>> fetched;
    std::map<std::string, std::string, std::less<>> active;
};

State& S() {
    static State state;
    return state;
}

std::optional<double> ParseDouble(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The number must reach the end of the text, so "5" passes and "5px" does not.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Whole integers are parsed directly to keep full 64-bit precision. Other numbers go through
// double and lose their fraction: "12.7" gives 12 and "1e3" gives 1000.
int64_t ConfigValue::LongValue() const {
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (!text.empty() && end == text.c_str() + text.size()) return value;
    auto d = ParseDouble(text);
    // The bounds lie just inside the int64_t range, about 9.223e18, because casting a double
    // outside it is undefined. "1e30" and "nan" therefore give 0.
    return d && *d > -9.2e18 && *d < 9.2e18 ? static_cast<int64_t>(*d) : 0;
}

double ConfigValue::DoubleValue() const {
    return ParseDouble(text).value_or(0.0);
}

bool ConfigValue::BooleanValue() const {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The single letters "t" and "y" count as true too. Spaces are not trimmed, so "true " is
    // false.
    return lower == "true" || lower == "1" || lower == "yes" || lower == "on" || lower == "t" ||
           lower == "y";
}

void RemoteConfigStore::SetDefaults(const std::map<std::string, std::string>& defaults) {
    // Replaces the whole set. The entries are copied over because these maps use a transparent
    // comparator, which lets GetValue search by string_view.
    S().defaults = {defaults.begin(), defaults.end()};
}

void RemoteConfigStore::SetFetched(const std::map<std::string, std::string>& values) {
    S().fetched.emplace(values.begin(), values.end());
}

bool RemoteConfigStore::Activate() {
    if (!S().fetched) return false;
    // The active set is replaced, not merged: a key absent from the new fetch falls back to its
    // default.
    S().active = std::move(*S().fetched);
    S().fetched.reset();
    return true;
}

ConfigValue RemoteConfigStore::GetValue(std::string_view key) {
    if (auto it = S().active.find(key); it != S().active.end()) {
        return {it->second, ValueSource::Remote};
    }
    if (auto it = S().defaults.find(key); it != S().defaults.end()) {
        return {it->second, ValueSource::Default};
    }
    return {};
}

std::vector<std::string> RemoteConfigStore::Keys() {
    std::set<std::string> keys;
    // The set lists a key found in both maps once and returns the keys sorted.
    for (auto& [k, v] : S().defaults) keys.insert(k);
    for (auto& [k, v] : S().active) keys.insert(k);
    return {keys.begin(), keys.end()};
}

void RemoteConfigStore::ResetStatics() {
    S() = State{};
}

}  // namespace AppServices

TILEVO_REGISTER_RESET(AppServices::RemoteConfigStore);
