#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

// The integer a JSON value stands for, when it is a number that Int holds exactly: an integer
// in range, or a float with a whole value in range (some writers store 3.0). Texts, 3.5, 1e300
// and, for int, 2^64 - 1 are nullopt; nothing is narrowed.
template <std::integral Int, class Json>
std::optional<Int> JsonInteger(const Json& v) {
    using Limits = std::numeric_limits<Int>;
    if (v.is_number_unsigned()) {
        const auto u = v.template get<uint64_t>();
        if (u > static_cast<uint64_t>(Limits::max())) return std::nullopt;
        return static_cast<Int>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.template get<int64_t>();
        if constexpr (Limits::is_signed) {
            if (i < static_cast<int64_t>(Limits::min()) || i > static_cast<int64_t>(Limits::max()))
                return std::nullopt;
        } else {
            if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(Limits::max()))
                return std::nullopt;
        }
        return static_cast<Int>(i);
    }
    if (v.is_number_float()) {
        const double d = v.template get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
        // 2^digits is exact as a double, where Limits::max() may round up past the range.
        const double top = std::ldexp(1.0, Limits::digits);
        if (d >= top || d < (Limits::is_signed ? -top : 0.0)) return std::nullopt;
        return static_cast<Int>(d);
    }
    return std::nullopt;
}

}  // namespace engine
