/*
 * Creates the one T on the first Instance() call, from its JSON resource or from defaults, and
 * keeps it in a static slot for that type. ResetStatics empties the slot, and the next Instance()
 * loads afresh.
 */
#pragma once

#include <exception>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Resources.h"

namespace Tile {

// One shared instance of a configuration asset, read from the JSON resource named after the
// type (T::TypeName, e.g. "BlocksConfig"). A missing or unreadable asset gives defaults.
template <class T>
class AssetSingleton {
public:
    static T& Instance() {
        auto& slot = cachedInstance();
        if (!slot) {
            // Each instantiation registers its own reset when it fills the slot, which happens
            // again on the first use after a reset.
            engine::StaticResets::RegisterTemplateClass<AssetSingleton>("Tile::AssetSingleton",
                                                                        T::TypeName);
            // Defaults are kept like a loaded asset, so a bad asset is logged once per load and
            // not at every access.
            slot = std::make_unique<T>(LoadOrDefault());
        }
        return *slot;
    }
    // Destroys the object, so references obtained from Instance() must not be kept across a reset.
    static void ResetStatics() { cachedInstance().reset(); }

private:
    static std::unique_ptr<T>& cachedInstance() {
        static std::unique_ptr<T> instance;
        return instance;
    }
    static T LoadOrDefault() {
        const std::string name(T::TypeName);
        if (!engine::Resources::Exists(name)) {
            engine::Log::Warning("No instance of " + name + " found, using default values");
            return T{};
        }
        // An exception from parsing or from the conversion to T ends in defaults, so Instance()
        // still has an object to return.
        try {
            return engine::JsonFile::Parse(*engine::Resources::LoadText(name)).template get<T>();
        } catch (const std::exception& e) {
            engine::Log::Error(
                fmt::format("[{0}] Asset unreadable, using default values: {1}", name, e.what()));
            return T{};
        }
    }
};

}  // namespace Tile
