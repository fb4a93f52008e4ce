#pragma once

#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/JsonNumbers.h"

namespace Tile {

// Remote settings records travel as flat JSON objects keyed by field name. Reading a key that
// a record lacks ignores it; a field the text lacks takes the record's constructor default.
class ConfigClass {
public:
    template <class T>
    static std::string ToJson(const T& config) {
        return nlohmann::json(config).dump(-1, ' ', false,
                                           nlohmann::json::error_handler_t::replace);
    }

    // Replaces config with the record parsed from json; keeps it when json is empty, null, or
    // does not parse into the record (with a warning).
    template <class T>
    static void FromJson(T& config, std::string_view json) {
        if (json.empty()) return;
        try {
            if (auto fresh = Read<T>(json)) config = *fresh;
        } catch (const std::exception& e) {
            engine::Log::Warning(fmt::format("[ConfigClass] FromJson failed. Json:{0} Error:{1}",
                                             json.substr(0, 200), e.what()));
        }
    }

    // Why json would not replace a record (not JSON, a field of the wrong type or out of its
    // range), or "" when it would or when it is empty or null and would be ignored.
    template <class T>
    static std::string Problem(std::string_view json) {
        if (json.empty()) return "";
        try {
            Read<T>(json);
            return "";
        } catch (const std::exception& e) {
            return e.what();
        }
    }

private:
    // The record json holds, nullopt for null; throws when it holds none.
    template <class T>
    static std::optional<T> Read(std::string_view json) {
        auto parsed = engine::JsonFile::Parse(json, engine::JsonFile::kRemoteMaxBytes);
        if (parsed.is_null()) return std::nullopt;
        T fresh{};
        from_json(parsed, fresh);
        return fresh;
    }
};

// Reads one field when present; a value of the wrong type or out of the field's range throws,
// failing the whole record.
template <class V>
void ReadConfigField(const nlohmann::json& j, const char* key, V& field) {
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "record is not an object", &j);
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<V, bool>) {
        if (!it->is_boolean()) {
            throw nlohmann::json::type_error::create(302, std::string(key) + " is not a bool", &j);
        }
    } else if constexpr (std::is_integral_v<V>) {
        // A number the field cannot hold is refused, never narrowed.
        auto value = engine::JsonInteger<V>(*it);
        if (!value) {
            throw nlohmann::json::type_error::create(
                302, std::string(key) + " is not an integer the field holds", &j);
        }
        field = *value;
        return;
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!it->is_number() ||
            std::abs(it->get<double>()) > static_cast<double>(std::numeric_limits<V>::max())) {
            throw nlohmann::json::type_error::create(
                302, std::string(key) + " is not a number the field holds", &j);
        }
    }
    it->get_to(field);
}

// As above, and a number outside min to max (inclusive) fails the record as well.
template <class V>
void ReadConfigField(const nlohmann::json& j, const char* key, V& field, double min, double max) {
    V value = field;
    ReadConfigField(j, key, value);
    if (static_cast<double>(value) < min || static_cast<double>(value) > max) {
        throw nlohmann::json::out_of_range::create(
            401, fmt::format("{0} {1} is out of its range {2} to {3}", key, value, min, max), &j);
    }
    field = value;
}

}  // namespace Tile
