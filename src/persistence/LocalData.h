#pragma once

#include <exception>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Preferences.h"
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
        if (!envelope) {
            if (engine::Preferences::HasKey(Key())) KeepAside("not a valid envelope");
            return T{};
        }
        try {
            return engine::JsonFile::Parse(envelope->decryptedData()).template get<T>();
        } catch (const std::exception& e) {
            KeepAside(e.what());
            return T{};
        }
    }
    // A stored record that cannot be read starts fresh; its text moves to "<name>.corrupt" so
    // that nothing is lost when the fresh record is saved over it.
    static void KeepAside(std::string_view reason) {
        const std::string aside = Key() + ".corrupt";
        engine::Preferences::SetString(aside, engine::Preferences::GetString(Key()));
        engine::Preferences::Save();
        engine::Log::Error(fmt::format(
            "[LocalData] {0} unreadable, starting fresh (kept as {1}): {2}", Key(), aside, reason));
    }
};

}  // namespace FrameWork
