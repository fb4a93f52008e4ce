/*
 * Takes a resource from cipher text to a JSON object in steps: load, decipher, parse, check. The
 * first step that fails writes one error line and yields nothing, which the templates in the
 * header turn into a default record.
 */
#include "src/persistence/CipherResource.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "src/persistence/SimpleEncrypt.h"

namespace FrameWork {

std::optional<nlohmann::json> CipherResource::LoadJson(std::string_view path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        LogError(path, "resource not found");
        return std::nullopt;
    }
    return DecodeJson(*text, path);
}

std::optional<nlohmann::json> CipherResource::DecodeJson(std::string_view encrypted,
                                                         std::string_view name) {
    std::string plain;
    // Deciphering and parsing have separate handlers, so the error line tells which of the two
    // failed.
    try {
        plain = SimpleEncrypt::DecryptStr(encrypted);
    } catch (const std::exception& e) {
        LogError(name, fmt::format("cannot decipher: {0}", e.what()));
        return std::nullopt;
    }
    try {
        auto json = nlohmann::json::parse(plain);
        // Valid JSON such as an array or a bare number is refused too, because the records are
        // read from named fields.
        if (!json.is_object()) {
            LogError(name, "deciphered text is not a JSON object");
            return std::nullopt;
        }
        return json;
    } catch (const std::exception& e) {
        LogError(name, fmt::format("deciphered text does not parse: {0}", e.what()));
        return std::nullopt;
    }
}

void CipherResource::LogError(std::string_view name, std::string_view reason) {
    engine::Log::Error(fmt::format("[CipherResource] Cannot load \"{0}\": {1}", name, reason));
}

}  // namespace FrameWork
