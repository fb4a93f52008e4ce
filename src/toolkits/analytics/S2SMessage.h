#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

private:
    T _first{};
    U _second{};
};

// One queued stage report.
struct S2SMessage {
    std::string action;
    int timeout = 0;
    int64_t event_at = 0;
    std::vector<PairData<std::string, std::string>> paramData;
};

// The stored queue of stage reports, oldest first.
struct MessageData {
    static constexpr std::string_view TypeName = "MessageData";
    std::vector<S2SMessage> S2SMessages;
};

void to_json(nlohmann::json& j, const PairData<std::string, std::string>& v);
void from_json(const nlohmann::json& j, PairData<std::string, std::string>& v);
void to_json(nlohmann::json& j, const S2SMessage& v);
void from_json(const nlohmann::json& j, S2SMessage& v);
void to_json(nlohmann::json& j, const MessageData& v);
void from_json(const nlohmann::json& j, MessageData& v);
