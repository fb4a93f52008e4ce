/*
 * Stores a float setting through the preference store's own float calls; the base class decides
 * when to read, notify and write.
 */
#pragma once

#include "src/persistence/SettingsProperty.h"

namespace FrameWork {

class SettingsFloat : public SettingsProperty<float, SettingsFloat> {
public:
    using SettingsProperty::SettingsProperty;
    static float Read(std::string_view key, float fallback) {
        return engine::Preferences::GetFloat(key, fallback);
    }
    static void Write(std::string_view key, float v) { engine::Preferences::SetFloat(key, v); }
};

}  // namespace FrameWork
