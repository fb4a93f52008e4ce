/*
 * Encrypts by XOR with the shared key word and then Base64, and decrypts by undoing the two in
 * reverse order. Both directions use the key word set at the time of the call, so text must be
 * read under the one it was written with.
 */
#include "src/persistence/SimpleEncrypt.h"

#include <stdexcept>

#include "engine/core/StaticResets.h"
#include "src/persistence/Base64.h"

namespace FrameWork {

namespace {

std::string& Key() {
    static std::string key(SimpleEncrypt::DefaultKeyWord);
    return key;
}

// Its own inverse: 0x41 with key byte 0x20 gives 0x61, and again gives 0x41.
std::string Xor(std::string bytes) {
    const std::string& key = Key();
    // Without this the modulo below would divide by zero.
    if (key.empty()) return bytes;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
    return bytes;
}

}  // namespace

const std::string& SimpleEncrypt::KeyWord() {
    return Key();
}

void SimpleEncrypt::SetKeyWord(std::string_view keyWord) {
    Key() = std::string(keyWord);
}

// std::string holds UTF-8 already, so the key word's bytes are its characters.
const std::string& SimpleEncrypt::keyBytes() {
    return Key();
}

std::string SimpleEncrypt::EncryptStr(std::string_view input) {
    return Base64::Encode(Xor(std::string(input)));
}

std::string SimpleEncrypt::DecryptStr(std::string_view input) {
    auto bytes = Base64::Decode(input);
    if (!bytes) throw std::invalid_argument("The input is not a valid Base-64 string.");
    return Xor(std::move(*bytes));
}

void SimpleEncrypt::ResetStatics() {
    Key() = std::string(DefaultKeyWord);
}

}  // namespace FrameWork

TILEVO_REGISTER_RESET(FrameWork::SimpleEncrypt);
