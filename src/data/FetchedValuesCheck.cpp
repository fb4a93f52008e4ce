/*
 * Checks fetched remote settings while they are still text. CheckFetchedType picks a parser from
 * the kind of value the property currently holds, with the JSON settings singled out by key
 * beforehand. UnknownFetchedKeys compares the fetched keys with both places that declare settings.
 * Ranges are not looked at here; they belong to the property's own problem check.
 */
#include "src/data/FetchedValuesCheck.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sdk/appservices/RemoteConfigStore.h"
#include "src/data/CloudConfig.h"
#include "src/settings/AppSettings.h"

namespace Tile {

namespace {

bool IsWholeNumber(std::string_view text) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters: "12a" parses as 12 but stops at the "a". Empty
    // text already fails with an error from from_chars.
    return error == std::errc() && end == text.data() + text.size();
}

bool IsNumber(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool IsSwitch(std::string text) {
    // Case is ignored, so "True" passes, but "1" does not. The unsigned char parameter matters
    // because tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true" || text == "false";
}

bool IsJsonObject(std::string_view text) {
    // accept comes first because parse would throw on malformed text.
    return nlohmann::json::accept(text) && nlohmann::json::parse(text).is_object();
}

const std::set<std::string_view>& RecordKeys() {
#define TILE_RECORD_KEY(name, key, field, type) key,
    static const std::set<std::string_view> keys = {TILE_CLOUD_RECORDS(TILE_RECORD_KEY)};
#undef TILE_RECORD_KEY
    return keys;
}

}  // namespace

std::string CheckFetchedType(const CloudConfig::Property& property, const std::string& text) {
    // Must precede the visit: these settings are exposed as strings, and the string branch below
    // accepts any text.
    if (RecordKeys().contains(property.attribute.cfgName))
        return IsJsonObject(text) ? "" : "not a JSON object";
    // Only the type of the current value counts, not the value itself. For reviveTime, an int, "5"
    // passes and "5.0" gives "not a whole number".
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int> || std::is_same_v<V, int64_t>)
                return IsWholeNumber(text) ? "" : "not a whole number";
            else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>)
                return IsNumber(text) ? "" : "not a number";
            else if constexpr (std::is_same_v<V, bool>)
                return IsSwitch(text) ? "" : "not true or false";
            else
                return "";
        },
        property.get());
}

std::vector<std::string> UnknownFetchedKeys() {
    const auto& defaults = Vantor::Toolkits::AppSettings::Instance().remoteConfigs;
    const auto& properties = CloudConfig::Properties();
    std::vector<std::string> unknown;
    for (const auto& key : AppServices::RemoteConfigStore::FetchedKeys()) {
        const bool known = std::any_of(properties.begin(), properties.end(),
                                       [&](const auto& p) { return p.attribute.cfgName == key; }) ||
                           std::any_of(defaults.begin(), defaults.end(),
                                       [&](const auto& d) { return d.configName == key; });
        // A key declared in either list is enough to leave it out.
        if (!known) unknown.push_back(key);
    }
    return unknown;
}

}  // namespace Tile
