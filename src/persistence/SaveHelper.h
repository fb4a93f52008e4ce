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

    // True when a record was produced. A missing file (or one holding null) answers false
    // without a log line. A file that cannot be read, is not JSON, is over the size or nesting
    // limits or does not hold an object is moved aside as "<file>.corrupt" with one log line,
    // so the next save does not destroy it, and answers false. Fields of the wrong type are
    // the record's own from_json to report.
    template <class T>
    static bool Load(std::string_view fileName, std::optional<T>& result, bool encrypt) {
        return Load(fileName, SavePath(), result, encrypt);
    }
    template <class T>
    static bool Load(std::string_view fileName, std::string_view path, std::optional<T>& result,
                     bool encrypt) {
        result.reset();
        try {
            auto json = ReadJson(fileName, path, encrypt);
            if (!json) return false;
            result = json->get<T>();
            return true;
        } catch (const std::exception& e) {
            result.reset();
            KeepAside(fileName, path, e.what());
            return false;
        }
    }

private:
    // Throw on failure; the templates turn that into a log line and false.
    static bool WriteText(const std::string& json, std::string_view fileName, std::string_view path,
                          bool encrypt);
    // Nullopt for no file or null; throws when the file is no JSON object.
    static std::optional<nlohmann::json> ReadJson(std::string_view fileName, std::string_view path,
                                                  bool encrypt);
    static void LogError(std::string_view fileName, std::string_view message);
    static void KeepAside(std::string_view fileName, std::string_view path,
                          std::string_view reason);
};

}  // namespace FrameWork
