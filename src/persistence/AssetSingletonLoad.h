#pragma once

#include <exception>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Resources.h"
#include "src/persistence/AssetSingleton.h"

namespace Tile {

// The asset's source file includes this and instantiates the singleton of its type:
//   template class AssetSingleton<BlocksConfig>;
template <class T>
T AssetSingleton<T>::LoadOrDefault() {
    const std::string name(T::TypeName);
    if (!engine::Resources::Exists(name)) {
        engine::Log::Warning("No instance of " + name + " found, using default values");
        return T{};
    }
    try {
        return engine::JsonFile::Parse(*engine::Resources::LoadText(name)).template get<T>();
    } catch (const std::exception& e) {
        engine::Log::Error(
            fmt::format("[{0}] Asset unreadable, using default values: {1}", name, e.what()));
        return T{};
    }
}

}  // namespace Tile
