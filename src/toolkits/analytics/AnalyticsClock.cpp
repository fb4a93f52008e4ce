/*
 * Answers the question of the current time for the statistics, from a replaceable source function
 * or, when none is set, from the system clock. Both readers look in the same slot on each call, so
 * setting or clearing it switches them together.
 */
#include "src/toolkits/analytics/AnalyticsClock.h"

#include <ctime>
#include <utility>

#include "engine/core/StaticResets.h"

namespace Vantor::Toolkits {

namespace {

std::function<LocalDateTime()>& Source() {
    // Built on the first call, so it is ready even when another file's static initialisation
    // reaches it.
    static std::function<LocalDateTime()> source;
    return source;
}

LocalDateTime SystemLocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto day = local_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    // The broken-down time holds whole seconds only; this remainder is added back so the
    // microseconds survive.
    const auto sub = duration_cast<microseconds>(now - system_clock::from_time_t(seconds));
    return LocalDateTime{day.time_since_epoch()} + hours{local.tm_hour} + minutes{local.tm_min} +
           std::chrono::seconds{local.tm_sec} + sub;
}

}  // namespace

LocalDateTime AnalyticsClock::Now() {
    return Source() ? Source()() : SystemLocalNow();
}

int64_t AnalyticsClock::UnixSeconds() {
    using namespace std::chrono;
    const auto since = Source()
                           ? Source()().time_since_epoch()
                           : duration_cast<microseconds>(system_clock::now().time_since_epoch());
    // Adding half a second before the truncating cast rounds to the nearest second: 10.6 s becomes
    // 11, while 10.4 s stays 10.
    return duration_cast<seconds>(since + microseconds{500000}).count();
}

void AnalyticsClock::SetNowSource(std::function<LocalDateTime()> source) {
    Source() = std::move(source);
}

void AnalyticsClock::ResetStatics() {
    Source() = nullptr;
}

}  // namespace Vantor::Toolkits

TILEVO_REGISTER_RESET(Vantor::Toolkits::AnalyticsClock);
