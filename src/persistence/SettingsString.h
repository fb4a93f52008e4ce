/*
 * Stores a text setting as it is, with no encoding or check; the base class calls Write after
 * listeners have seen the new value.
 */
#pragma once

#include <string>

#include "src/persistence/SettingsProperty.h"

namespace FrameWork {

class SettingsString : public SettingsProperty<std::string, SettingsString> {
public:
    using SettingsProperty::SettingsProperty;
    static std::string Read(std::string_view key, const std::string& fallback) {
        return engine::Preferences::GetString(key, fallback);
    }
    static void Write(std::string_view key, const std::string& v) {
        engine::Preferences::SetString(key, v);
    }
};

}  // namespace FrameWork
