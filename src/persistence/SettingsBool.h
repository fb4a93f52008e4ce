#pragma once

#include "src/persistence/SettingsProperty.h"

namespace FrameWork {

// Stored as an integer: 1 for true, 0 for false; any stored value above 0 reads as true.
class SettingsBool : public SettingsProperty<bool, SettingsBool> {
public:
    using SettingsProperty::SettingsProperty;
    static bool Read(std::string_view key, bool fallback) {
        return engine::Preferences::GetInt(key, fallback ? 1 : 0) > 0;
    }
    static void Write(std::string_view key, bool v) { engine::Preferences::SetInt(key, v ? 1 : 0); }
};

}  // namespace FrameWork
