/*
 * Encodes text for a preference envelope and computes its check string. Encode reduces the text to
 * ASCII before Base64, so Decode returns that reduced text and not the original characters.
 * CreateCheck hashes its input and then shuffles the digest bytes in a way that depends only on
 * their values, so equal text gives equal checks.
 */
#include "src/persistence/ObfuscateHelpers.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "src/persistence/Base64.h"

namespace FrameWork {

namespace {

using Digest = std::array<unsigned char, 32>;

Digest Sha256(std::string_view text) {
    Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 digest failed");
    }
    return digest;
}

// An integer mix of the pair's sum; any change to it invalidates every stored envelope.
uint32_t Noise(uint32_t sum) {
    // Unsigned arithmetic wraps modulo 2^32, so the result is the same on every platform.
    uint32_t x = sum * 0x9E3779B1u + 0x7F4A7C15u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    return x;
}

// True for remainder 3 only: noise 10 swaps, noise 11 does not.
bool ShouldSwap(uint32_t noise) {
    return noise % 7 == 3;
}

}  // namespace

std::string ObfuscateHelpers::CreateCheck(std::string_view text) {
    Digest bytes = Sha256(text);
    // Swaps happen in place, so later pairs see bytes already moved; changing the loop order
    // changes the check.
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (size_t j = 0; j < bytes.size(); ++j) {
            if (ShouldSwap(Noise(uint32_t{bytes[i]} + uint32_t{bytes[j]}))) {
                std::swap(bytes[i], bytes[j]);
            }
        }
    }
    std::string hex;
    hex.reserve(64);
    for (unsigned char b : bytes) hex += fmt::format("{:02x}", b);
    return hex;
}

std::string ObfuscateHelpers::Encode(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ascii += static_cast<char>(c);
            continue;
        }
        // The two bytes C3 A9 of one accented letter give a single "?".
        ascii += '?';
        // Skip the continuation bytes of this UTF-8 sequence: one "?" per character.
        while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return Base64::Encode(ascii);
}

std::string ObfuscateHelpers::Decode(std::string_view text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) throw std::invalid_argument("The input is not a valid Base-64 string.");
    return *bytes;
}

}  // namespace FrameWork
