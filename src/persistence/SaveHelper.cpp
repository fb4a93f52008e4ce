#include "src/persistence/SaveHelper.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "src/persistence/SimpleEncrypt.h"

namespace FrameWork {

namespace fs = std::filesystem;

namespace {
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
        throw std::runtime_error(error.empty() ? "Cannot write " + std::string(fileName) : error);
    }
    return true;
}

std::optional<std::string> SaveHelper::ReadText(std::string_view fileName, std::string_view path,
                                                bool encrypt) {
    const fs::path file = FilePath(fileName, path);
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = std::move(bytes).str();
    // Files written by other tools may start with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return encrypt ? SimpleEncrypt::DecryptStr(text) : text;
}

void SaveHelper::LogError(std::string_view fileName, std::string_view message) {
    engine::Log::Error("[SaveHelper] " + std::string(fileName) + ": " + std::string(message));
}

}  // namespace FrameWork
