/*
 * Stores an int setting directly, without range checks; the base class passes its current value as
 * the fallback when loading.
 */
#pragma once

#include "src/persistence/SettingsProperty.h"

namespace FrameWork {

class SettingsInt : public SettingsProperty<int, SettingsInt> {
public:
    using SettingsProperty::SettingsProperty;
    static int Read(std::string_view key, int fallback) {
        return engine::Preferences::GetInt(key, fallback);
    }
    static void Write(std::string_view key, int v) { engine::Preferences::SetInt(key, v); }
};

}  // namespace FrameWork
