#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "src/toolkits/analytics/AnalyticsArg.h"
#include "src/toolkits/analytics/ArgumentPairs.h"

struct S2SMessage;

// The client of the maker's stage-reporting service. Reports are queued in the stored
// MessageData so that none is lost, and posted one at a time, oldest first; a report leaves
// the queue only once the server has accepted it. The queue keeps at most message_limit.
// Delivery starts at start-up, when the network comes back and after every push.
class HighmereAnalytics {
public:
    static constexpr int message_limit = 50;
    // Real seconds between two posts of one delivery.
    static constexpr float kSpacingSeconds = 1.0f;

    // The app token and the two endpoints, from the app settings and services.json.
    static std::string app_token();
    static std::string api_address();
    static std::string api_respon_address();
    // A post is in flight.
    static bool handling() { return _handling; }
    // A delivery is under way: waiting to post, posting, or handling the answer.
    static bool delivering() { return _deliveries > 0; }

    // At start-up: delivers what earlier runs left queued, and from then on delivers again
    // whenever the network comes back.
    static void Initialize();
    // Queues a report; of the arguments, only pairs of two texts are kept. Starts delivery.
    static void S2SPush(std::string_view action, int timeout,
                        const Vantor::Toolkits::AnalyticsArgs& args);
    // Posts the stored reports in order, after `delay` real seconds; callers do not wait.
    static void HandleS2SMessages(float delay);
    // Posts one report; `accepted` runs on the main thread with whether the server took it.
    static void S2SPostData(const S2SMessage& message, std::function<void(bool)> accepted);
    // Queries the service; `callback` gets the body and `answer` the body or the error text.
    static void GetResponse(std::string_view function, std::string_view token, std::string_view tag,
                            std::function<void(const std::string&)> callback, int timeoutSeconds,
                            std::function<void(const std::string&)> answer);
    // The user id sent with every report, fixed on the first post ("uuid").
    static std::string GetAdvertisingId();
    // "12345678-42-0001-0002-0003000400050006": random digits of the documented widths.
    static std::string GenRandomUUID();
    // Unix time in seconds, rounded to the nearest second.
    static int64_t GetTimeStamp();
    static std::vector<Vantor::Toolkits::ArgumentPair> Hash(
        const Vantor::Toolkits::AnalyticsArgs& args);

    static void ResetStatics();

private:
    static engine::Routine Deliver(float delay);

    static inline bool _handling = false;
    // Counts a delivery routine for as long as it lives; one of a reset run counts no more.
    struct DeliveryMark {
        DeliveryMark();
        ~DeliveryMark();
        DeliveryMark(const DeliveryMark&) = delete;
        DeliveryMark& operator=(const DeliveryMark&) = delete;
        int generation;
    };
    static inline int _deliveries = 0;
    static inline int _generation = 0;
    // Said once a run, so a game without a stage host does not repeat it for every report.
    static inline bool _toldNoHost = false;
};
