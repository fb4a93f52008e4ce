#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Vantor::Toolkits {

// A value of any other kind, carried as its text (an enumeration value as its name).
struct OtherValue {
    std::string text;
    bool operator==(const OtherValue&) const = default;
};

// One element of an event's argument list: a key or a value. Null stands for a missing one.
class AnalyticsArg {
public:
    using Value =
        std::variant<std::nullptr_t, int32_t, int64_t, float, double, std::string, OtherValue>;

    AnalyticsArg(std::nullptr_t) : value_(nullptr) {}  // NOLINT: implicit by design
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) AnalyticsArg(T v)
        : value_(MakeInteger(v)) {}                                     // NOLINT
    AnalyticsArg(bool v) : value_(OtherValue{v ? "True" : "False"}) {}  // NOLINT
    AnalyticsArg(float v) : value_(v) {}                                // NOLINT
    AnalyticsArg(double v) : value_(v) {}                               // NOLINT
    AnalyticsArg(const char* v) : value_(std::string(v)) {}             // NOLINT
    AnalyticsArg(std::string v) : value_(std::move(v)) {}               // NOLINT
    AnalyticsArg(std::string_view v) : value_(std::string(v)) {}        // NOLINT
    AnalyticsArg(OtherValue v) : value_(std::move(v)) {}                // NOLINT
    // Enumerations travel as their names, found through ToString(value) beside the type.
    template <class E>
    requires std::is_enum_v<E> && requires(E e) {
        { ToString(e) } -> std::convertible_to<std::string>;
    }
    AnalyticsArg(E e) : value_(OtherValue{std::string(ToString(e))}) {}  // NOLINT

    const Value& value() const { return value_; }
    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value_); }
    const std::string* AsString() const { return std::get_if<std::string>(&value_); }
    // The value's text: integers in decimal, floating-point numbers in their shortest exact
    // form, texts as they are, null as the empty text.
    std::string ToText() const;

    bool operator==(const AnalyticsArg&) const = default;

private:
    template <class T>
    static Value MakeInteger(T v) {
        if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>))
            return static_cast<int32_t>(v);
        else
            return static_cast<int64_t>(v);
    }

    Value value_;
};

// An event's argument list: key 1, value 1, key 2, value 2, ...
using AnalyticsArgs = std::vector<AnalyticsArg>;

// The named parameters of one event, in the order they were added.
using EventParams = std::vector<std::pair<std::string, AnalyticsArg>>;

}  // namespace Vantor::Toolkits
