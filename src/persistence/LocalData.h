#pragma once

#include <exception>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "src/persistence/LocalDataController.h"
#include "src/persistence/SavedData.h"

namespace FrameWork {

// One record of type T kept in the preferences under T's short name (T::TypeName). A missing,
// tampered or unreadable envelope gives a fresh T.
template <class T>
class LocalData {
public:
    static T& Instance() {
        auto& slot = Slot();
        if (!slot) {
            engine::StaticResets::RegisterTemplateClass<LocalData>("FrameWork::LocalData",
                                                                   T::TypeName);
            slot = std::make_unique<T>(Restore());
            LocalDataController::Datas()[Key()] = {slot.get(), [] { SaveData(); }};
            SaveData();
        }
        return *slot;
    }
    static void SaveData() {
        if (auto& slot = Slot()) SavedData::Save(*slot, Key());
    }
    // Forgets the instance; the next access reads the preferences again.
    static void ResetStatics() {
        LocalDataController::Datas().erase(Key());
        Slot().reset();
    }

private:
    static std::string Key() { return std::string(T::TypeName); }
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> _Instance;
        return _Instance;
    }
    static T Restore() {
        auto envelope = SavedData::Load(Key());
        if (!envelope) return T{};
        try {
            return nlohmann::json::parse(envelope->decryptedData()).template get<T>();
        } catch (const std::exception& e) {
            engine::Log::Error(
                fmt::format("[LocalData] {0} unreadable, starting fresh: {1}", Key(), e.what()));
            return T{};
        }
    }
};

}  // namespace FrameWork
