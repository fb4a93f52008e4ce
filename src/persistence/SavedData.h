#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "src/persistence/JsonExtension.h"

namespace FrameWork {

// A small record kept in the preferences with an integrity check, so a hand-edited value is
// treated as absent rather than trusted.
class SavedData {
public:
    const std::string& data() const { return _data; }
    void Setdata(std::string value) { _data = std::move(value); }
    const std::string& check() const { return _check; }
    void Setcheck(std::string value) { _check = std::move(value); }

    // Throws std::invalid_argument when `data` is not Base64.
    std::string decryptedData() const;
    bool isValid() const;

    // Null when the key is absent, the text is not an envelope, or the check fails.
    static std::unique_ptr<SavedData> Load(std::string_view key);
    template <class T>
    static void Save(const T& obj, std::string_view key) {
        SaveJson(JsonExtension::DumpCompact(nlohmann::json(obj)), key);
    }
    // For text that is already JSON.
    static void SaveJson(std::string_view json, std::string_view key);
    // Stores this envelope as it is.
    void Save(std::string_view key) const;

private:
    std::string _data;
    std::string _check;
};

void to_json(nlohmann::json& j, const SavedData& v);
void from_json(const nlohmann::json& j, SavedData& v);

}  // namespace FrameWork
