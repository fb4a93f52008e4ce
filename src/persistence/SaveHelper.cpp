/*
 * Does the file work behind the Save and Load templates. Writing optionally encrypts the JSON and
 * then replaces the file; reading strips a byte-order mark, optionally decrypts, parses and
 * accepts only an object. Failures leave here as exceptions, which the templates catch, and a file
 * that failed to load is then moved aside.
 */
#include "src/persistence/SaveHelper.h"

#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFile.h"
#include "engine/platform/Paths.h"
#include "src/persistence/SimpleEncrypt.h"

namespace FrameWork {

namespace fs = std::filesystem;

namespace {
// Plain concatenation, so path must already end in a separator: "saves" and "a.json" would give
// "savesa.json".
fs::path FilePath(std::string_view fileName, std::string_view path) {
    return fs::path(std::string(path) + std::string(fileName));
}
}  // namespace

std::string SaveHelper::SavePath() {
    return engine::Paths::PersistentDataPath().string() + "/";
}

bool SaveHelper::WriteText(const std::string& json, std::string_view fileName,
                           std::string_view path, bool encrypt) {
    const std::string text = encrypt ? SimpleEncrypt::EncryptStr(json) : json;
    std::string error;
    if (!engine::AtomicFile::Write(FilePath(fileName, path), text, &error)) {
        // The writer's own message is preferred; the file name is the substitute when it gave
        // none.
        throw std::runtime_error(error.empty() ? "Cannot write " + std::string(fileName) : error);
    }
    return true;
}

std::optional<nlohmann::json> SaveHelper::ReadJson(std::string_view fileName, std::string_view path,
                                                   bool encrypt) {
    auto text = engine::JsonFile::ReadText(FilePath(fileName, path));
    if (!text) return std::nullopt;
    // Files written by other tools may start with a byte-order mark.
    if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    // The mark has to be gone by now, since it belongs neither to the Base64 text nor to the JSON.
    // Text that is not Base64 throws here, just as malformed JSON does.
    auto json = engine::JsonFile::Parse(encrypt ? SimpleEncrypt::DecryptStr(*text) : *text);
    if (json.is_null()) return std::nullopt;
    // An array or a bare number parses well but is no record; throwing sends it down the same path
    // as a damaged file.
    if (!json.is_object())
        throw std::runtime_error("holds a JSON " + std::string(json.type_name()) +
                                 ", not a record");
    return json;
}

void SaveHelper::LogError(std::string_view fileName, std::string_view message) {
    engine::Log::Error("[SaveHelper] " + std::string(fileName) + ": " + std::string(message));
}

void SaveHelper::KeepAside(std::string_view fileName, std::string_view path,
                           std::string_view reason) {
    const fs::path file = FilePath(fileName, path);
    // An empty result means the move succeeded; otherwise it holds the reason, which goes into the
    // log line.
    const std::string failed = engine::JsonFile::KeepAside(file);
    const std::string aside = engine::JsonFile::AsidePathFor(file).filename().string();
    LogError(fileName,
             failed.empty()
                 ? fmt::format("{0}; starting fresh, the file is kept as {1}", reason, aside)
                 : fmt::format("{0}; starting fresh, and could not keep it as {1}: {2}", reason,
                               aside, failed));
}

}  // namespace FrameWork
