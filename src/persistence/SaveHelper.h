#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "src/persistence/JsonExtension.h"

namespace FrameWork {

// Records as JSON files in the persistent data folder: indented UTF-8 without a byte-order
// mark, or one line of cipher text on request. A save replaces the file atomically, so a
// failure or a crash at any moment leaves the previous save readable.
class SaveHelper {
public:
    // The persistent data folder followed by "/".
    static std::string SavePath();

    template <class T>
    static bool Save(const T& data, std::string_view fileName, bool encrypt) {
        return Save(data, fileName, SavePath(), encrypt);
    }
    template <class T>
    static bool Save(const T& data, std::string_view fileName, std::string_view path,
                     bool encrypt) {
        try {
            return WriteText(JsonExtension::SerializeObjectToJson(data, !encrypt), fileName, path,
                             encrypt);
        } catch (const std::exception& e) {
            LogError(fileName, e.what());
            return false;
        }
    }

    // True when a record was produced. A missing file answers false without a log line; an
    // unreadable, malformed or mistyped one logs its error and answers false.
    template <class T>
    static bool Load(std::string_view fileName, std::optional<T>& result, bool encrypt) {
        return Load(fileName, SavePath(), result, encrypt);
    }
    template <class T>
    static bool Load(std::string_view fileName, std::string_view path, std::optional<T>& result,
                     bool encrypt) {
        result.reset();
        try {
            auto text = ReadText(fileName, path, encrypt);
            if (!text) return false;
            auto json = nlohmann::json::parse(*text);
            if (json.is_null()) return false;
            result = json.get<T>();
            return true;
        } catch (const std::exception& e) {
            result.reset();
            LogError(fileName, e.what());
            return false;
        }
    }

private:
    // Throw on failure; the templates turn that into a log line and false.
    static bool WriteText(const std::string& json, std::string_view fileName, std::string_view path,
                          bool encrypt);
    static std::optional<std::string> ReadText(std::string_view fileName, std::string_view path,
                                               bool encrypt);
    static void LogError(std::string_view fileName, std::string_view message);
};

}  // namespace FrameWork
