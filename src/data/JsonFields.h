#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Tile {

// A key of a record's JSON that the record does not have, or whose value has the wrong kind.
struct FieldMismatch {
    std::string key;
    bool unknown = false;
};

// Checks given against the JSON of a record with default values: every key must be one of the
// record's, with a value of its kind (true or false, an integer, a number, a text, an object or
// a list). The first key that fails, in given's order.
std::optional<FieldMismatch> FindFieldMismatch(const nlohmann::json& defaults,
                                               const nlohmann::json& given);

// "true or false", "an integer", ... for messages.
std::string KindName(const nlohmann::json& value);

}  // namespace Tile
