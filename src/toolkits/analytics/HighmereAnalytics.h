#pragma once

#include <cstdint>
#include <string_view>

#include "src/toolkits/analytics/AnalyticsArg.h"

// The client of the maker's stage-reporting service. Reports are queued in the stored
// MessageData so that none is lost; the queue keeps at most message_limit reports.
class HighmereAnalytics {
public:
    static constexpr int message_limit = 50;

    // Queues a report; of the arguments, only pairs of two texts are kept.
    static void S2SPush(std::string_view action, int timeout,
                        const Vantor::Toolkits::AnalyticsArgs& args);
    // Unix time in seconds, rounded to the nearest second.
    static int64_t GetTimeStamp();
};
