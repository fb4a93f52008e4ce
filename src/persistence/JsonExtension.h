#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonFile.h"

namespace FrameWork {

// The one serializer setup the game uses for records. Records map to JSON through their own
// to_json/from_json, so no type names are ever written; invalid UTF-8 in a text becomes U+FFFD
// instead of aborting the write.
class JsonExtension {
public:
    struct Settings {
        bool indented = false;
    };
    // Shared settings: the formatting of the most recent serialization.
    static Settings& settings();

    template <class T>
    static std::string SerializeObjectToJson(const T& obj, bool indented) {
        return Dump(nlohmann::json(obj), indented);
    }
    // Throws on text that does not parse, is over the JSON limits or does not fit T.
    template <class T>
    static T DeserializeObjectFromJson(std::string_view jsonString) {
        return engine::JsonFile::Parse(jsonString).get<T>();
    }

    // Writes a JSON value with the shared settings, after setting their formatting.
    static std::string Dump(const nlohmann::json& value, bool indented);
    // Compact text under default settings; leaves the shared settings alone.
    static std::string DumpCompact(const nlohmann::json& value);
};

}  // namespace FrameWork
