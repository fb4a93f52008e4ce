#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// JSON from files and other outside sources, read with a size and a nesting limit so that a
// broken or hostile file can neither exhaust memory nor overflow the stack when the parsed
// value is later written or destroyed. Every reader of stored or fetched JSON goes through
// here.
class JsonFile {
public:
    static constexpr size_t kStoredMaxBytes = 4u << 20;  // save files, preferences, scripts
    static constexpr size_t kRemoteMaxBytes = 1u << 20;  // remote documents
    static constexpr int kMaxDepth = 64;

    // A file or text that cannot be taken; what() says why in words fit for the log.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The whole file in memory, or nullopt when nothing is at `file`. Throws Error for a
    // directory, a device or other non-regular file, a file over `maxBytes` or a read error.
    // The one reader of every file the game reads, JSON or not: it never blocks.
    static std::optional<std::string> ReadText(const std::filesystem::path& file,
                                               size_t maxBytes = kStoredMaxBytes);

    // Throws Error when `text` is larger than `maxBytes` or nests arrays and objects deeper
    // than kMaxDepth; nlohmann's exceptions (all std::exception) when it is not JSON.
    template <class Json = nlohmann::json>
    static Json Parse(std::string_view text, size_t maxBytes = kStoredMaxBytes) {
        CheckLimits(text, maxBytes);
        return Json::parse(text);
    }

    // The reason `text` is over a limit, or nullopt.
    static std::optional<std::string> LimitError(std::string_view text, size_t maxBytes);
    static void CheckLimits(std::string_view text, size_t maxBytes);

    // Moves an unreadable `file` aside as "<file>.corrupt", so the next save cannot destroy it.
    // Older distinct copies move on to "<file>.corrupt.1" up to ".4"; past kAsideCopies the
    // oldest goes. Empty on success, else the reason it stayed in place.
    static constexpr int kAsideCopies = 5;
    static std::string KeepAside(const std::filesystem::path& file);
    // Age 0 is the newest copy.
    static std::filesystem::path AsidePathFor(const std::filesystem::path& file, int age = 0);
};

}  // namespace engine
