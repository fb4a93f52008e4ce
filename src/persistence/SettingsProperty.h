#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "engine/platform/Preferences.h"

namespace FrameWork {

// One named value bound to the preference store: read when created, written and flushed on
// every change, with listeners told of each change before the write. Storage is the concrete
// type, supplying static Read(key, fallback) and Write(key, value).
template <class T, class Storage>
class SettingsProperty {
public:
    SettingsProperty(std::string key, T defaultValue)
        : _key(std::move(key)), _value(std::move(defaultValue)) {
        Load();
    }

    const std::string& key() const { return _key; }
    const T& value() const { return _value; }
    void Setvalue(T v) { SetVal(std::move(v)); }

    // Takes the stored value, if any, without telling listeners.
    void Load() { _value = Storage::Read(_key, _value); }

    void SetVal(T v) {
        _value = std::move(v);
        onValueChange.Invoke(_value);
        Storage::Write(_key, _value);
        engine::Preferences::Save();
    }

    engine::Event<const T&> onValueChange;

private:
    std::string _key;
    T _value;
};

}  // namespace FrameWork
