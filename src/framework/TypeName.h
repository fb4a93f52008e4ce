#pragma once

#include <string>
#include <typeinfo>

namespace FrameWork {

// The full type name as the rest of the system writes it: "Tile.TileGame" for Tile::TileGame.
std::string FullTypeName(const std::type_info& type);

template <class T>
const std::string& FullTypeName() {
    static const std::string name = FullTypeName(typeid(T));
    return name;
}

}  // namespace FrameWork
