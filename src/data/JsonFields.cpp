/*
 * Compares a JSON object with a record's default JSON, key by key, and names value kinds for
 * messages.
 */
#include "src/data/JsonFields.h"

namespace Tile {

namespace {

bool SameKind(const nlohmann::json& dflt, const nlohmann::json& value) {
    if (dflt.is_boolean()) return value.is_boolean();
    // Integers are tested before numbers because is_number() is also true for integers. A default
    // of 5 therefore refuses 5.0, while a default of 1.0 accepts 2.
    if (dflt.is_number_integer()) return value.is_number_integer();
    if (dflt.is_number()) return value.is_number();
    if (dflt.is_string()) return value.is_string();
    if (dflt.is_array()) return value.is_array();
    return value.is_object();
}

}  // namespace

std::optional<FieldMismatch> FindFieldMismatch(const nlohmann::json& defaults,
                                               const nlohmann::json& given) {
    // Only given is walked, so a key that is missing from it is not a mismatch.
    for (const auto& [key, value] : given.items()) {
        const auto it = defaults.find(key);
        if (it == defaults.end()) return FieldMismatch{key, true};
        if (!SameKind(*it, value)) return FieldMismatch{key, false};
    }
    return std::nullopt;
}

std::string KindName(const nlohmann::json& value) {
    if (value.is_boolean()) return "true or false";
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a text";
    if (value.is_array()) return "a list";
    return "an object";
}

}  // namespace Tile
