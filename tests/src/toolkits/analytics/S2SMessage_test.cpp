// The stored queue of stage reports as a later start reads it back.
#include "src/toolkits/analytics/S2SMessage.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/persistence/SavedData.h"
#include "src/toolkits/analytics/HighmereAnalytics.h"
#include "tests/src/toolkits/analytics/AnalyticsFixture.h"

namespace analytics_test {
namespace {

nlohmann::json Report(int n) {
    // The extra pair of braces around the parameters makes "paramData" an array holding one
    // object; without it the value would be a plain object. For n = 2 the entry reads action
    // "stage_2" with stage_id "2".
    return {{"action", "stage_" + std::to_string(n)},
            {"timeout", 5},
            {"event_at", 1700000000000 + n},
            {"paramData", {{{"valueX", "stage_id"}, {"valueY", std::to_string(n)}}}}};
}

class StoredQueueTest : public AnalyticsFixture {
protected:
    // The queue as the next start finds it, from the envelope of `reports`.
    const std::vector<S2SMessage>& Stored(const nlohmann::json& reports) {
        FrameWork::SavedData::SaveJson(nlohmann::json{{"S2SMessages", reports}}.dump(),
                                       "MessageData");
        // Dropping the cached instance makes the next Instance() read the text just saved. The
        // returned reference points into that instance, so it must not be used after another call
        // of Stored.
        FrameWork::LocalData<MessageData>::ResetStatics();
        return FrameWork::LocalData<MessageData>::Instance().S2SMessages;
    }
    std::vector<std::string> Actions(const std::vector<S2SMessage>& queue) {
        std::vector<std::string> actions;
        for (const auto& m : queue) actions.push_back(m.action);
        return actions;
    }
    size_t LinesWith(std::string_view fragment) {
        size_t n = 0;
        // Adds 0 or 1 per line, so a line that holds the fragment twice counts once.
        for (const auto& line : host.log().Lines())
            n += line.text.find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(StoredQueueTest, AnUnreadableEntryIsSetAsideAndTheOthersStay) {
    // Each entry breaks in its own way: missing fields, a number as the action, a timeout far out
    // of range, a parameter without its second value, and something that is no object.
    const nlohmann::json bad[] = {
        {{"action", "x"}},  // fields missing
        {{"action", 3}, {"timeout", 1}, {"event_at", 1}, {"paramData", nlohmann::json::array()}},
        {{"action", "x"},
         {"timeout", 1e300},
         {"event_at", 1},
         {"paramData", nlohmann::json::array()}},
        {{"action", "x"}, {"timeout", 1}, {"event_at", 1}, {"paramData", {{{"valueX", 1}}}}},
        "a text",
    };
    for (const auto& entry : bad) {
        SCOPED_TRACE(entry.dump());
        host.log().Clear();
        const auto& queue = Stored({Report(1), entry, Report(2)});
        EXPECT_EQ(Actions(queue), (std::vector<std::string>{"stage_1", "stage_2"}));
        // The bad entry sits between two good ones, so its position counted from zero is 1.
        EXPECT_EQ(LinesWith("[S2S] stored report 1 set aside"), 1u);
        // This prefix marks trouble with the whole store; one bad entry must not get that far, or
        // the good reports would be lost too.
        EXPECT_EQ(LinesWith("[LocalData]"), 0u);
        EXPECT_EQ(queue[1], Report(2).get<S2SMessage>());
    }
}

TEST_F(StoredQueueTest, AStoredQueueKeepsTheNewestReportsUpToTheLimit) {
    const size_t limit = HighmereAnalytics::message_limit;
    for (size_t stored : {limit, limit + 1, size_t{10000}}) {
        SCOPED_TRACE(stored);
        host.log().Clear();
        nlohmann::json reports = nlohmann::json::array();
        for (size_t i = 0; i < stored; ++i) reports.push_back(Report(static_cast<int>(i)));
        const auto& queue = Stored(reports);
        ASSERT_EQ(queue.size(), limit);
        // The oldest entries go first. With a limit of 50, 51 stored reports begin at stage_1 and
        // 10000 begin at stage_9950.
        EXPECT_EQ(queue.front().action, "stage_" + std::to_string(stored - limit));
        EXPECT_EQ(queue.back().action, "stage_" + std::to_string(stored - 1));
        // Trimming is logged once, however many reports are dropped.
        EXPECT_EQ(LinesWith("the oldest"), stored > limit ? 1u : 0u);
    }
}

}  // namespace
}  // namespace analytics_test
