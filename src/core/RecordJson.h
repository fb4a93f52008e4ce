#pragma once

#include <nlohmann/json.hpp>

namespace Tile {

// Save records: a missing or null key keeps the field's default, as the stored files were
// written; a value of the wrong type throws, and the loader reports the file as unreadable.
template <class T>
void ReadPresent(const nlohmann::json& j, const char* key, T& field) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(field);
}

}  // namespace Tile
