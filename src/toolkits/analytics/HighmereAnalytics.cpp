#include "src/toolkits/analytics/HighmereAnalytics.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "src/persistence/LocalData.h"
#include "src/persistence/LocalDataController.h"
#include "src/toolkits/analytics/ArgumentPairs.h"
#include "src/toolkits/analytics/S2SMessage.h"

void HighmereAnalytics::S2SPush(std::string_view action, int timeout,
                                const Vantor::Toolkits::AnalyticsArgs& args) {
    S2SMessage message{std::string(action), timeout, GetTimeStamp(), {}};
    try {
        for (const auto& [key, value] : Vantor::Toolkits::PairArguments(args)) {
            const std::string* k = key.AsString();
            const std::string* v = value.AsString();
            if (k && v) message.paramData.emplace_back(*k, *v);
        }
    } catch (const std::exception& e) {
        // The report itself still counts; it goes out without its parameters.
        engine::Log::Error(std::string("[S2S][PUSH] ") + e.what());
    }
    auto& queue = FrameWork::LocalData<MessageData>::Instance().S2SMessages;
    if (queue.size() >= static_cast<size_t>(message_limit)) queue.erase(queue.begin());
    queue.push_back(std::move(message));
    FrameWork::LocalDataController::SaveAllData();
}

int64_t HighmereAnalytics::GetTimeStamp() {
    using namespace std::chrono;
    const double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
    return static_cast<int64_t>(std::nearbyint(seconds));
}
