/*
 * Converts between bytes and Base64 text with OpenSSL's block functions. Decode first strips
 * whitespace and checks length, alphabet and padding itself, then corrects the length that OpenSSL
 * reports.
 */
#include "src/persistence/Base64.h"

#include <openssl/evp.h>

namespace FrameWork {

namespace {
bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

bool IsWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    // Four characters for each started group of three bytes: 4 bytes give 4 * (6 / 3) = 8. The
    // closing NUL that EVP_EncodeBlock adds falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view input) {
    // Blanks and line breaks carry no data (editors wrap lines and add a final newline), as in
    // the common decoders.
    std::string compact;
    compact.reserve(input.size());
    for (char c : input)
        if (!IsWhitespace(c)) compact += c;
    const std::string_view text = compact;
    if (text.empty()) return std::string{};
    if (text.size() % 4 != 0) return std::nullopt;
    // At most two "=" count as padding; a third, or one further forward, fails the alphabet check
    // below.
    size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsAlphabet(text[i])) return std::nullopt;
    }
    std::string out(text.size() / 4 * 3, '\0');
    int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" reports 3, and taking off 2 leaves the
    // single byte "M".
    out.resize(static_cast<size_t>(written) - padding);
    return out;
}

}  // namespace FrameWork
