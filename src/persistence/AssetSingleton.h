#pragma once

#include <memory>

#include "engine/core/StaticResets.h"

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
    // Defined in AssetSingletonLoad.h, which the asset's own source instantiates, so that users
    // of the asset do not compile the JSON reader.
    static T LoadOrDefault();
};

}  // namespace Tile
