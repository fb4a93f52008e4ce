/*
 * Defines a queue of messages and a text parser for typed pairs. ParseDatas cuts the text into
 * groups, Parse cuts each group at its separator, and Convert turns both pieces into the pair's
 * types. Failure travels upward as an empty optional and no exception is thrown for bad text, so
 * one bad group costs only itself.
 */
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// A pair with the stored names "valueX" and "valueY".
template <class T, class U>
class PairData {
public:
    PairData() = default;
    PairData(T first, U second) : _first(std::move(first)), _second(std::move(second)) {}
    const T& valueX() const { return _first; }
    void SetvalueX(T v) { _first = std::move(v); }
    const U& valueY() const { return _second; }
    void SetvalueY(U v) { _second = std::move(v); }
    const T& getFirst() const { return _first; }
    const U& getSecond() const { return _second; }
    bool operator==(const PairData&) const = default;

    // "key=value" with separator "=": none for empty text, or unless the separator splits
    // the text into exactly two pieces, or when a piece does not convert.
    static std::optional<PairData> Parse(std::string_view text, std::string_view separator) {
        // An empty separator would be found at position 0 of whatever text is given, so it is
        // refused here.
        if (text.empty() || separator.empty()) return std::nullopt;
        const size_t at = text.find(separator);
        if (at == std::string_view::npos) return std::nullopt;
        const std::string_view first = text.substr(0, at);
        const std::string_view second = text.substr(at + separator.size());
        // A second separator makes the split ambiguous: "a=b=c" gives none. "a=" does split, into
        // "a" and an empty piece, which is valid for a string but not for a number.
        if (second.find(separator) != std::string_view::npos) return std::nullopt;
        auto x = Convert<T>(first);
        auto y = Convert<U>(second);
        if (!x || !y) return std::nullopt;
        return PairData(std::move(*x), std::move(*y));
    }

    // Groups split at groupSeparator, each parsed as above; groups that do not parse are
    // skipped.
    static std::vector<PairData> ParseDatas(std::string_view text, std::string_view groupSeparator,
                                            std::string_view separator) {
        std::vector<PairData> pairs;
        // An empty group separator would match without moving start forward, and the loop below
        // would not end.
        if (text.empty() || groupSeparator.empty()) return pairs;
        size_t start = 0;
        // The last group has no separator after it, so it is parsed before the exit test. With ";"
        // and "=", "a=1;b=2;" yields the groups "a=1", "b=2" and an empty one, which Parse
        // rejects, leaving two pairs.
        while (true) {
            const size_t end = text.find(groupSeparator, start);
            const std::string_view group = text.substr(
                start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (auto pair = Parse(group, separator)) pairs.push_back(std::move(*pair));
            if (end == std::string_view::npos) break;
            start = end + groupSeparator.size();
        }
        return pairs;
    }

private:
    // Strings are copied as they are, spaces included. Other types go through from_chars, so they
    // must be types it supports.
    template <class V>
    static std::optional<V> Convert(std::string_view piece) {
        if constexpr (std::is_same_v<V, std::string>) {
            return std::string(piece);
        } else {
            V value{};
            auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            // The whole piece must be used up: for an int, "12" converts, while "12x", " 12",
            // "+12" and an empty piece do not, nor does a number too large for the type.
            if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
            return value;
        }
    }

    // The braces give number members a zero start, so a default pair has defined values.
    T _first{};
    U _second{};
};

// One queued stage report.
struct S2SMessage {
    std::string action;
    int timeout = 0;
    int64_t event_at = 0;
    std::vector<PairData<std::string, std::string>> paramData;
    bool operator==(const S2SMessage&) const = default;
};

// The stored queue of stage reports, oldest first.
struct MessageData {
    static constexpr std::string_view TypeName = "MessageData";
    std::vector<S2SMessage> S2SMessages;
};

// These stand in the same namespace as the types, where the JSON library finds them by argument
// lookup. Only the library's forward declarations are needed here.
void to_json(nlohmann::json& j, const PairData<std::string, std::string>& v);
void from_json(const nlohmann::json& j, PairData<std::string, std::string>& v);
void to_json(nlohmann::json& j, const S2SMessage& v);
void from_json(const nlohmann::json& j, S2SMessage& v);
void to_json(nlohmann::json& j, const MessageData& v);
void from_json(const nlohmann::json& j, MessageData& v);
