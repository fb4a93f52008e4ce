#pragma once

#include <string>
#include <string_view>

namespace FrameWork {

// The preference envelope's encoding and integrity check.
class ObfuscateHelpers {
public:
    // 64 lower-case hex digits: SHA-256 of the text's bytes, then a fixed reordering pass.
    static std::string CreateCheck(std::string_view text);
    // Base64 of the text's ASCII bytes; every character outside ASCII becomes "?".
    static std::string Encode(std::string_view text);
    // Throws std::invalid_argument when the text is not Base64.
    static std::string Decode(std::string_view text);
};

}  // namespace FrameWork
