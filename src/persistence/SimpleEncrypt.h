#pragma once

#include <string>
#include <string_view>

namespace FrameWork {

// Repeating-key XOR over UTF-8 bytes, carried as Base64 text. It keeps the shipped level and
// puzzle files from being read at a glance; it is not a secret against anyone determined.
class SimpleEncrypt {
public:
    static constexpr std::string_view DefaultKeyWord = "qerbix472";

    // The key word is a setting: the shipped resources are built with the default.
    static const std::string& KeyWord();
    static void SetKeyWord(std::string_view keyWord);
    static const std::string& keyBytes();

    static std::string EncryptStr(std::string_view input);
    // Throws std::invalid_argument when the input is not Base64.
    static std::string DecryptStr(std::string_view input);

    static void ResetStatics();
};

}  // namespace FrameWork
