/*
 * Wraps JSON text in an envelope of encoded data plus a check and stores it as one preference
 * string. Loading goes the other way: parse the envelope, recompute the check, and hand it out
 * only on a match, leaving the decoding to decryptedData.
 */
#include "src/persistence/SavedData.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Preferences.h"
#include "src/persistence/ObfuscateHelpers.h"

namespace FrameWork {

std::string SavedData::decryptedData() const {
    return ObfuscateHelpers::Decode(_data);
}

bool SavedData::isValid() const {
    // The check covers the encoded text, so it can be tested without decoding anything.
    return ObfuscateHelpers::CreateCheck(_data) == _check;
}

std::unique_ptr<SavedData> SavedData::Load(std::string_view key) {
    if (!engine::Preferences::HasKey(key)) return nullptr;
    try {
        auto envelope = std::make_unique<SavedData>(
            engine::JsonFile::Parse(engine::Preferences::GetString(key)).get<SavedData>());
        // A mismatch returns null without a log line, unlike text that fails to parse.
        if (!envelope->isValid()) return nullptr;
        return envelope;
    } catch (const std::exception& e) {
        engine::Log::Debug(e.what());
        return nullptr;
    }
}

void SavedData::SaveJson(std::string_view json, std::string_view key) {
    SavedData envelope;
    envelope._data = ObfuscateHelpers::Encode(json);
    // Must follow the encoding, because the check is taken over _data.
    envelope._check = ObfuscateHelpers::CreateCheck(envelope._data);
    envelope.Save(key);
}

void SavedData::Save(std::string_view key) const {
    engine::Preferences::SetString(key, JsonExtension::DumpCompact(nlohmann::json(*this)));
    engine::Preferences::Save();
}

// Only "data" and "check" are stored; the decoded text would repeat the data in the clear.
void to_json(nlohmann::json& j, const SavedData& v) {
    j = nlohmann::json{{"data", v.data()}, {"check", v.check()}};
}

// A missing key or a value that is not a string throws, which Load turns into null.
void from_json(const nlohmann::json& j, SavedData& v) {
    v.Setdata(j.at("data").get<std::string>());
    v.Setcheck(j.at("check").get<std::string>());
}

}  // namespace FrameWork
