#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace FrameWork {

// Standard-alphabet Base64 with "=" padding.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Blanks and line breaks are skipped; nothing when the rest is not canonical padded Base64
    // (length, alphabet, padding).
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace FrameWork
