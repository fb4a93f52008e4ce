#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Fixed-width little-endian fields for files written by one build and read by another,
// whatever the host's byte order.
template <class T>
void PutBytes(std::string& out, T value) {
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    const U u = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

inline void PutFloat(std::string& out, float value) {
    PutBytes<uint32_t>(out, std::bit_cast<uint32_t>(value));
}

// Reads what PutBytes wrote; every read says whether the bytes were there.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

    template <class T>
    bool Get(T& value) {
        static_assert(std::is_integral_v<T>);
        if (rest_.size() < sizeof(T)) return false;
        using U = std::make_unsigned_t<T>;
        U u = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            u |= static_cast<U>(static_cast<uint8_t>(rest_[i])) << (8 * i);
        value = static_cast<T>(u);
        rest_.remove_prefix(sizeof(T));
        return true;
    }
    bool GetFloat(float& value) {
        uint32_t bits = 0;
        if (!Get(bits)) return false;
        value = std::bit_cast<float>(bits);
        return true;
    }
    bool Take(size_t n, std::string_view& out) {
        if (rest_.size() < n) return false;
        out = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return true;
    }
    bool done() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

}  // namespace engine
