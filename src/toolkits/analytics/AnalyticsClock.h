#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace Vantor::Toolkits {

// A local wall-clock moment, as the statistics store and compare it.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

// The clock behind the statistics' "now". Tests replace it to cross midnight without waiting.
class AnalyticsClock {
public:
    static LocalDateTime Now();
    // Seconds since 1970 for time stamps. A replaced clock has no time zone: its moments are
    // read as UTC, so a scripted run stamps the same seconds on every machine.
    static int64_t UnixSeconds();
    // nullptr puts the system's local clock back.
    static void SetNowSource(std::function<LocalDateTime()> source);
    static void ResetStatics();
};

}  // namespace Vantor::Toolkits
