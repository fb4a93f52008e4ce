#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace FrameWork {

// Shipped resources stored as SimpleEncrypt text around JSON (level groups, puzzles). A
// resource that is missing, does not decipher or does not parse is a packaging error: it gets
// one error line naming it, and the caller receives an empty record so the game goes on.
class CipherResource {
public:
    // The JSON behind the resource at path, or nothing after the error line.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);
    // The same for cipher text already in hand; name says where it came from.
    static std::optional<nlohmann::json> DecodeJson(std::string_view encrypted,
                                                    std::string_view name);

    template <class T>
    static T Load(std::string_view path) {
        return ToRecord<T>(LoadJson(path), path);
    }
    template <class T>
    static T Decode(std::string_view encrypted, std::string_view name) {
        return ToRecord<T>(DecodeJson(encrypted, name), name);
    }

private:
    template <class T>
    static T ToRecord(const std::optional<nlohmann::json>& json, std::string_view name) {
        if (!json) return T{};
        try {
            return json->get<T>();
        } catch (const std::exception& e) {
            LogError(name, e.what());
            return T{};
        }
    }
    static void LogError(std::string_view name, std::string_view reason);
};

}  // namespace FrameWork
