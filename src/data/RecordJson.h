#pragma once

#include <algorithm>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonNumbers.h"

namespace Tile {

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// One line per field that keeps its default; the value is cut short, it may be huge.
void LogBadField(const char* key, const nlohmann::json& value, const char* why);
// One line per stored number held to its range.
void LogClampedField(const char* key, long long stored, long long used);

// Reads `v` into `out` when it has the field's type and fits; false leaves `out` alone.
template <class T>
bool ReadValue(const nlohmann::json& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        auto i = engine::JsonInteger<T>(v);
        if (!i) return false;
        out = *i;
        return true;
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type value{};
        if (!ReadValue(v, value)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!v.is_array()) return false;
        T items;
        items.reserve(v.size());
        for (const auto& e : v) {
            typename T::value_type item{};
            if (!ReadValue(e, item)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    } else {
        // A nested record: its own from_json reports its fields.
        if (!v.is_object()) return false;
        out = v.get<T>();
        return true;
    }
}

}  // namespace detail

// Save records: a missing or null key keeps the field's default, as the stored files were
// written. A value of the wrong type, or a number the field cannot hold, also keeps the default
// and is logged, so one bad field does not cost the rest of the record.
template <class T>
void ReadPresent(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        if (detail::ReadValue(*it, field)) return;
        detail::LogBadField(key, *it, "has the wrong type or does not fit");
    } catch (const nlohmann::json::exception& e) {
        detail::LogBadField(key, *it, e.what());
    }
}

// As ReadPresent, then held to [lo, hi]: the range in which the game's arithmetic on the
// field cannot overflow and its value means something (a count is never negative).
template <std::integral T>
void ReadPresentInRange(const nlohmann::json& j, const char* key, T& field, T lo, T hi) {
    ReadPresent(j, key, field);
    if (field >= lo && field <= hi) return;
    const T used = std::clamp(field, lo, hi);
    detail::LogClampedField(key, field, used);
    field = used;
}

// A count or a score read from a save: 0 up to the top of its type.
template <std::integral T>
void ReadPresentCount(const nlohmann::json& j, const char* key, T& field) {
    ReadPresentInRange(j, key, field, T{0}, std::numeric_limits<T>::max());
}

}  // namespace Tile
