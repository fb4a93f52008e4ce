#pragma once

#include <cmath>
#include <exception>
#include <limits>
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
            auto parsed = engine::JsonFile::Parse(json, engine::JsonFile::kRemoteMaxBytes);
            if (parsed.is_null()) return;
            T fresh{};
            from_json(parsed, fresh);
            config = fresh;
        } catch (const std::exception& e) {
            engine::Log::Warning(fmt::format("[ConfigClass] FromJson failed. Json:{0} Error:{1}",
                                             json.substr(0, 200), e.what()));
        }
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

}  // namespace Tile
