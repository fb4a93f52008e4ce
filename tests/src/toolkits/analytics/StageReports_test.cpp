/*
 * Pushes stage reports through GameAnalytics and checks their delivery to a loopback server: the
 * oldest goes first, one post at a time, 60 frames apart, and a report leaves the stored queue
 * once its post is accepted. Two clocks are involved, since sockets run in real time while the
 * delivery waits in frames; FinishPost bridges them and FramesUntilPosting measures the frames.
 * The queue lives in LocalData<MessageData> and survives RestartProcess, which stands for a killed
 * process. The remaining tests cover the user id, a query request and the parsing of PairData.
 */
#include <chrono>
#include <regex>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Http.h"
#include "engine/platform/Network.h"
#include "sdk/android/AdvertisingIdClient.h"
#include "src/settings/ServiceAddresses.h"
#include "src/toolkits/analytics/HighmereAnalytics.h"
#include "tests/src/toolkits/analytics/AnalyticsFixture.h"
#include "tests/support/HttpTestServer.h"

namespace analytics_test {
namespace {

using namespace std::chrono_literals;
using testsupport::FieldList;
using testsupport::HttpTestRequest;
using testsupport::HttpTestResponse;

// Reports pushed by the facade's two producers, against a loopback stage server.
class StageReportsTest : public AnalyticsFixture {
protected:
    StageReportsTest() {
        // The answer is read when a request comes in, so a test can change it between posts. The
        // lock pairs with the one in Answer, which may replace the response while the server is
        // reading it.
        server.Handle("/api/stage", [this](const HttpTestRequest&) {
            std::lock_guard lock(mutex);
            return answer;
        });
        StartRun();
    }
    ~StageReportsTest() override {
        // This body runs before the members are destroyed, so requests in flight are abandoned
        // while the server still exists.
        engine::Http::ResetStatics();
        engine::Network::ResetStatics();
    }

    // Every run reads its settings afresh; the stage host points at the test server.
    void StartRun() {
        Settings().stageHost = server.Url("");
        // Reset after the setting has changed, so that the next address is built from the new
        // host. Tests that change stageHost later follow the same order.
        Vantor::Toolkits::ServiceAddresses::ResetStatics();
        HighmereAnalytics::ResetStatics();
        android::AdvertisingIdClient::ResetStatics();
    }
    // A new process: what was in flight is abandoned, the stored data stays.
    void RestartProcess() {
        // Requests go first and the main-thread queue next, so no completion of the old run can
        // reach the new one and take a report out of its queue.
        engine::Http::ResetStatics();
        engine::Runtime::ResetStatics();  // scenes, routines and the main-thread queue
        Restart();
        // Forces the queue to be read from storage again, as a new process would; otherwise the
        // old copy in memory would hide a missing save.
        FrameWork::LocalData<MessageData>::ResetStatics();
        StartRun();
    }

    void Answer(HttpTestResponse response) {
        std::lock_guard lock(mutex);
        answer = std::move(response);
    }

    // Network I/O runs on the wall clock; the game's clock only moves by one frame once the
    // completion has run, so every wait in the delivery is counted in frames.
    void FinishPost() {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (engine::Http::Pending() > 0) {
            // The deadline keeps a lost answer from hanging the run. The assertion leaves only
            // this helper: the calling test goes on with the failure recorded.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no answer from the server";
            engine::MainThread::Drain();
            std::this_thread::sleep_for(1ms);
        }
        host.Step();
    }
    // Frames until the next post starts, at most `bound`.
    int FramesUntilPosting(int bound = 200) {
        // Steps before it looks, so 1 means that the very next frame began a post, and -1 that
        // none began within the bound.
        for (int frame = 1; frame <= bound; ++frame) {
            host.Step();
            if (HighmereAnalytics::handling()) return frame;
        }
        return -1;
    }
    // Posts everything queued, one second apart, and lets the last check of the delivery,
    // a second after its last post, find the queue empty.
    void DeliverAll() {
        while (HighmereAnalytics::handling()) {
            FinishPost();
            // One frame more than the expected 60, so a late post is told from none at all.
            // Whether the queue is looked at before or after the frames makes no difference, as a
            // report stays queued while it is being posted. The loop ends once nothing is in
            // flight, so a post must already be under way when this is called.
            ASSERT_EQ(FramesUntilPosting(61), Queue().empty() ? -1 : 60);
        }
    }

    // Refers to the live stored data, so a reference kept by the caller does not outlast a reset
    // of LocalData.
    static const std::vector<S2SMessage>& Queue() {
        return FrameWork::LocalData<MessageData>::Instance().S2SMessages;
    }
    // Gives each request as action and stage, such as "start 7" or "failure 2", in the order the
    // server received them. Repeated posts of one report show up separately.
    std::vector<std::string> PostedStages() const {
        std::vector<std::string> out;
        for (const auto& r : server.Requests()) {
            std::string text;
            for (const auto& [k, v] : r.form)
                if (k == "action" || k == "stage_id") text += (text.empty() ? "" : " ") + v;
            out.push_back(text);
        }
        return out;
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& line : host.log().Lines()) out.push_back(line.text);
        return out;
    }

    testsupport::HttpTestServer server;
    std::mutex mutex;
    HttpTestResponse answer{200, "ok"};
};

TEST_F(StageReportsTest, AReportIsPostedAsAFormAndLeavesTheQueueOnlyWhenAccepted) {
    android::AdvertisingIdClient::SetDeviceId("38400000-8cf0-11bd-b23e-10b96e40000d");
    GameAnalytics::Highmere_LevelStart(7, "Journey", "t1");
    ASSERT_TRUE(HighmereAnalytics::handling());
    EXPECT_EQ(Queue().size(), 1u) << "still queued while the post is in flight";
    // Copied now because the entry is gone after the post. The form must carry this time of
    // queueing as its timestamp, not the time of sending.
    const int64_t queuedAt = Queue()[0].event_at;
    FinishPost();
    EXPECT_TRUE(Queue().empty());
    // Without this reset the check below would only see the copy in memory.
    FrameWork::LocalData<MessageData>::ResetStatics();
    EXPECT_TRUE(Queue().empty()) << "the removal was saved";

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/api/stage");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
    // The order of the fields counts in this comparison: five general fields, then the report's
    // own parameters. Later tests rely on it when they read user_id at index 2 and stage_id at
    // index 5.
    EXPECT_EQ(requests[0].form, (FieldList{{"action", "start"},
                                           {"token", "Tk4wPz7RmQ2v"},
                                           {"user_id", "38400000-8cf0-11bd-b23e-10b96e40000d"},
                                           {"version", engine::Application::Version()},
                                           {"timestamp", std::to_string(queuedAt)},
                                           {"stage_id", "7"},
                                           {"mode", "Journey"},
                                           {"available", "1"},
                                           {"tags", "t1"}}));
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"[S2S][POST][JSON][START] " + server.Url("/api/stage")}));
    EXPECT_EQ(engine::Preferences::GetString("uuid"), "38400000-8cf0-11bd-b23e-10b96e40000d");
}

TEST_F(StageReportsTest, FiftyOneReportsPushedOfflineLeaveTheNewestFifty) {
    engine::Network::SetInternetReachability(engine::Reachability::NotReachable);
    // Even stages end as "clear" and odd ones as "failure". The 51st push drops stage 1, leaving 2
    // to 51.
    for (int i = 1; i <= 51; ++i) GameAnalytics::Highmere_LevelEnd(i, "Journey", i % 2 == 0, "");
    host.StepFrames(120);
    EXPECT_FALSE(HighmereAnalytics::handling());
    EXPECT_TRUE(server.Requests().empty());
    ASSERT_EQ(Queue().size(), 50u);
    EXPECT_EQ(Queue().front().paramData[0].valueY(), "2");
    EXPECT_EQ(Queue().back().paramData[0].valueY(), "51");

    // Back online, the next push sends all fifty in order, one second apart.
    engine::Network::ResetStatics();
    // The full queue drops stage 2 for this report, so the posts run from "failure 3" to "start
    // 52", which is again 50.
    GameAnalytics::Highmere_LevelStart(52, "Journey", "");
    DeliverAll();
    const auto posted = PostedStages();
    ASSERT_EQ(posted.size(), 50u);  // the oldest of the fifty made room for stage 52
    EXPECT_EQ(posted.front(), "failure 3");
    EXPECT_EQ(posted.back(), "start 52");
    EXPECT_TRUE(Queue().empty());
}

TEST_F(StageReportsTest, ReportsPushedDuringAPostGoOneSecondApartAfterIt) {
    GameAnalytics::Highmere_LevelStart(1, "Journey", "");
    ASSERT_TRUE(HighmereAnalytics::handling());
    GameAnalytics::Highmere_LevelStart(2, "Journey", "");
    GameAnalytics::Highmere_LevelEnd(2, "Journey", false, "");
    EXPECT_EQ(Queue().size(), 3u);
    // Each push tries to start a delivery, but one that finds a post in flight ends at once.
    // Otherwise the same first report could be posted twice.
    EXPECT_EQ(engine::Http::Pending(), 1) << "the second delivery stopped at once";

    FinishPost();
    // Sixty frames are the one second between posts, counted from the frame after the completion.
    EXPECT_EQ(FramesUntilPosting(), 60);
    FinishPost();
    EXPECT_EQ(FramesUntilPosting(), 60);
    FinishPost();
    EXPECT_EQ(FramesUntilPosting(), -1) << "nothing left to post";
    EXPECT_EQ(PostedStages(), (std::vector<std::string>{"start 1", "start 2", "failure 2"}));
    EXPECT_TRUE(Queue().empty());
}

TEST_F(StageReportsTest, AFailedPostKeepsTheReportFirstUntilTheNextPush) {
    // Lets the case that never answers fail after 0.3 s rather than wait for the server's delay of
    // 60 s.
    engine::Http::SetDefaultTimeout(0.3);
    testsupport::ClosedLoopbackPort closed;
    struct Case {
        const char* name;
        HttpTestResponse response;
        bool refused = false;
    };
    const Case cases[] = {
        {"server error", HttpTestResponse{500, "trouble"}},
        {"redirect without an address", HttpTestResponse{302, ""}},
        {"never answers", HttpTestResponse{200, "late", "text/plain", 60s}},
        {"connection refused", HttpTestResponse{}, true},
    };
    int stage = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Answer(test.response);
        // Only this case swaps the host; the others reach the server and fail by its answer. The
        // address reset below is needed for the swap to take effect.
        if (test.refused) Settings().stageHost = closed.Url("");
        Vantor::Toolkits::ServiceAddresses::ResetStatics();
        host.log().Clear();
        const int failing = ++stage;
        GameAnalytics::Highmere_LevelStart(failing, "Journey", "");
        FinishPost();
        // The failed report is still there and has not been queued a second time.
        ASSERT_EQ(Queue().size(), 1u);
        EXPECT_EQ(Queue()[0].paramData[0].valueY(), std::to_string(failing));
        const auto lines = Lines();
        // One line for the start of the post, one for the error and one for giving up until the
        // next push.
        ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
        EXPECT_TRUE(lines[1].starts_with("[S2S][POST][JSON][RESPON][ERROR] ")) << lines[1];
        EXPECT_EQ(lines[2], "[S2S][HANDLE][start] POST FAIL, WAIT NEXT CHANCE");
        EXPECT_EQ(FramesUntilPosting(120), -1) << "no retry before the next push";

        // The next chance: the failed report goes first, the new one a second later.
        Answer(HttpTestResponse{200, "ok"});
        Settings().stageHost = server.Url("");
        Vantor::Toolkits::ServiceAddresses::ResetStatics();
        // Requests of earlier cases stay in the server's list, and a refused connection never adds
        // one, so the start of this part is measured and not worked out from the stage number.
        const size_t before = server.Requests().size();
        GameAnalytics::Highmere_LevelEnd(++stage, "Journey", true, "");
        DeliverAll();
        auto posted = PostedStages();
        posted.erase(posted.begin(), posted.begin() + static_cast<long>(before));
        // In the first case stage 1 fails and stage 2 is the new push, giving "start 1" and then
        // "clear 2"; the second case uses 3 and 4.
        EXPECT_EQ(posted, (std::vector<std::string>{"start " + std::to_string(failing),
                                                    "clear " + std::to_string(stage)}));
        EXPECT_TRUE(Queue().empty());
    }
}

// The server took the report: a long answer or a redirect to where the report belongs is no
// reason to keep it, and a redirect carries the whole report there.
TEST_F(StageReportsTest, AnAnswerAcceptedByItsStatusTakesTheReportOutOfTheQueue) {
    server.Handle("/api/moved", [](const HttpTestRequest&) { return HttpTestResponse{200, "ok"}; });
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool chunked;
        bool redirect;
    };
    // The two 3 MiB bodies check that the status decides and not the size of the answer. The
    // redirects name an address, unlike the 302 of the test above, which counts as a failure.
    const Case cases[] = {
        {"a long answer", 200, std::string(3 * 1024 * 1024, 'x'), false, false},
        {"a long answer in chunks", 200, std::string(3 * 1024 * 1024, 'x'), true, false},
        {"moved for good", 301, "", false, true},
        {"found elsewhere", 302, "", false, true},
        {"see other", 303, "", false, true},
    };
    int stage = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        HttpTestResponse response{test.status, test.body};
        response.chunked = test.chunked;
        if (test.redirect) response.location = server.Url("/api/moved");
        Answer(response);
        host.log().Clear();
        GameAnalytics::Highmere_LevelStart(++stage, "Journey", "");
        DeliverAll();
        EXPECT_TRUE(Queue().empty());
        EXPECT_FALSE(host.log().Contains("POST FAIL"));
        // A followed redirect leaves two requests, so the last one is where the report ended up.
        const auto last = server.Requests().back();
        EXPECT_EQ(last.path, test.redirect ? "/api/moved" : "/api/stage");
        // HTTP clients commonly turn a redirected POST into a GET without a body, for 303 above
        // all. Here that would lose the report, because the form is the report.
        EXPECT_EQ(last.method, "POST");
        // Guards the index 5 read below.
        ASSERT_GE(last.form.size(), 6u);
        EXPECT_EQ(last.form[0], (std::pair<std::string, std::string>{"action", "start"}));
        EXPECT_EQ(last.form[5],
                  (std::pair<std::string, std::string>{"stage_id", std::to_string(stage)}));
    }
}

TEST_F(StageReportsTest, ReportsOfAnEarlierRunGoAtTheStartOfTheNext) {
    engine::Network::SetInternetReachability(engine::Reachability::NotReachable);
    GameAnalytics::Highmere_LevelStart(4, "Journey", "");
    GameAnalytics::Highmere_LevelEnd(4, "Journey", false, "");
    RestartProcess();
    // The network returns before Initialize, so it is the start of the facade that sends the two
    // stored reports, without a new push.
    engine::Network::ResetStatics();
    EXPECT_EQ(Queue().size(), 2u);
    GameAnalytics::Initialize();
    DeliverAll();
    EXPECT_EQ(PostedStages(), (std::vector<std::string>{"start 4", "failure 4"}));
    EXPECT_TRUE(Queue().empty());
}

TEST_F(StageReportsTest, ReportsHeldBackOfflineGoWhenTheNetworkComesBack) {
    engine::Network::SetInternetReachability(engine::Reachability::NotReachable);
    GameAnalytics::Highmere_LevelStart(6, "Journey", "");
    GameAnalytics::Highmere_LevelEnd(6, "Journey", true, "");
    EXPECT_EQ(FramesUntilPosting(120), -1);
    engine::Network::SetInternetReachability(engine::Reachability::ViaCarrier);
    EXPECT_EQ(FramesUntilPosting(2), 1) << "the first frame online starts the delivery";
    DeliverAll();
    EXPECT_EQ(PostedStages(), (std::vector<std::string>{"start 6", "clear 6"}));
    // Going offline and back again with nothing queued posts nothing.
    engine::Network::SetInternetReachability(engine::Reachability::NotReachable);
    // One frame has to run while offline for the change to be noticed; the return online then
    // really is a change, and with an empty queue it must still post nothing.
    host.Step();
    engine::Network::SetInternetReachability(engine::Reachability::ViaLocalArea);
    EXPECT_EQ(FramesUntilPosting(60), -1);
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(StageReportsTest, AProcessKilledAfterTheServerAcceptedSendsThatReportAtMostOnceMore) {
    GameAnalytics::Highmere_LevelStart(8, "Journey", "");
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // Waits without draining the main-thread queue, so the completion cannot run and the report
    // stays in the stored queue although the server has it.
    while (server.Requests().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(server.Requests().size(), 1u) << "the server took the report";
    // Killed before the completion ran, so before the queue was saved without it.
    RestartProcess();
    ASSERT_EQ(Queue().size(), 1u);

    GameAnalytics::Highmere_LevelEnd(8, "Journey", true, "");
    DeliverAll();
    RestartProcess();
    GameAnalytics::Highmere_LevelStart(9, "Journey", "");
    DeliverAll();
    // "start 8" appears twice because the first acceptance was never recorded. The second restart
    // adds only "start 9", so the repeat was saved as done and is not sent a third time.
    EXPECT_EQ(PostedStages(),
              (std::vector<std::string>{"start 8", "start 8", "clear 8", "start 9"}));
}

TEST_F(StageReportsTest, AFullQueueThatDropsTheReportInFlightKeepsTheNextOne) {
    engine::Network::SetInternetReachability(engine::Reachability::NotReachable);
    for (int i = 1; i <= 50; ++i) GameAnalytics::Highmere_LevelStart(i, "Journey", "");
    engine::Network::ResetStatics();
    GameAnalytics::Highmere_LevelStart(51, "Journey", "");  // drops 1, posts 2
    ASSERT_TRUE(HighmereAnalytics::handling());
    GameAnalytics::Highmere_LevelStart(52, "Journey", "");  // drops 2, the one in flight
    FinishPost();
    // The completion must take out the report it posted, not whatever is first by then. Stage 2
    // has already been dropped, so removing the front would lose stage 3; instead 3 to 52 remain,
    // which is 50.
    ASSERT_EQ(Queue().size(), 50u) << "stage 3 was never sent and stays";
    EXPECT_EQ(Queue().front().paramData[0].valueY(), "3");
}

TEST_F(StageReportsTest, AZeroedAdvertisingIdGivesAGeneratedIdThatIsKept) {
    android::AdvertisingIdClient::SetDeviceId("00000000-0000-0000-0000-000000000000");
    const std::string id = HighmereAnalytics::GetAdvertisingId();
    EXPECT_TRUE(std::regex_match(id, std::regex(R"(\d{8}-\d{1,4}-\d{4}-\d{4}-\d{16})"))) << id;
    EXPECT_EQ(engine::Preferences::GetString("uuid"), id);

    // The new run's platform offers another id, yet the form must carry the one stored under
    // "uuid", so that a player keeps the same id between runs.
    RestartProcess();
    android::AdvertisingIdClient::SetDeviceId("38400000-8cf0-11bd-b23e-10b96e40000d");
    GameAnalytics::Highmere_LevelStart(1, "Journey", "");
    FinishPost();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].form[2], (std::pair<std::string, std::string>{"user_id", id}));

    // Without any platform id (a desktop) the id is generated as well.
    engine::Preferences::DeleteKey("uuid");
    android::AdvertisingIdClient::SetDeviceId(std::nullopt);
    EXPECT_TRUE(std::regex_match(HighmereAnalytics::GetAdvertisingId(),
                                 std::regex(R"(\d{8}-\d{1,4}-\d{4}-\d{4}-\d{16})")));
}

TEST_F(StageReportsTest, WithoutAStageHostReportsWaitInTheQueue) {
    Settings().stageHost = "";
    Vantor::Toolkits::ServiceAddresses::ResetStatics();
    GameAnalytics::Highmere_LevelStart(1, "Journey", "");
    GameAnalytics::Highmere_LevelStart(2, "Journey", "");
    EXPECT_FALSE(HighmereAnalytics::handling());
    EXPECT_EQ(Queue().size(), 2u);
    // Two pushes give one line, so the notice is not repeated for each report.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "[S2S] no stage host is set (stageHost); reports stay in the queue"}));
}

TEST_F(StageReportsTest, ACorruptStoredQueueStartsEmptyAndIsKeptAside) {
    // Makes sure that the queue is read from the text set below and not from a copy loaded
    // earlier.
    FrameWork::LocalData<MessageData>::ResetStatics();
    engine::Preferences::SetString("MessageData",
                                   "{\"data\": \"not base64 !!\", \"check\": \"x\"}");
    EXPECT_TRUE(Queue().empty());
    // The unreadable text is kept unchanged under a second key, so starting with an empty queue
    // does not destroy it.
    EXPECT_EQ(engine::Preferences::GetString("MessageData.corrupt"),
              "{\"data\": \"not base64 !!\", \"check\": \"x\"}");
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(Lines()[0].starts_with("[LocalData] MessageData unreadable, starting fresh"));
}

TEST_F(StageReportsTest, TheQueryAddressCarriesItsValuesEncoded) {
    // Echoes the decoded second query value. If "a&b=c" were sent unencoded, the query would split
    // into tag "a" and a separate field b, and the echo would be "rank of a".
    server.Handle("/api/stages/rank", [](const HttpTestRequest& r) {
        return HttpTestResponse{200, "rank of " + r.query.at(1).second};
    });
    std::string body, answered;
    HighmereAnalytics::GetResponse(
        "rank", "tok", "a&b=c", [&](const std::string& b) { body = b; }, 2,
        [&](const std::string& a) { answered = a; });
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // The callbacks arrive through the main-thread queue, so the loop has to drain it; a non-empty
    // answer marks the end.
    while (answered.empty() && std::chrono::steady_clock::now() < deadline) {
        engine::MainThread::Drain();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(body, "rank of a&b=c");
    EXPECT_EQ(answered, body);
    EXPECT_EQ(server.Requests().back().query, (FieldList{{"token", "tok"}, {"tag", "a&b=c"}}));
}

TEST(PairDataTest, ParseTakesExactlyTwoPieces) {
    using Pair = PairData<std::string, std::string>;
    struct Case {
        const char* text;
        std::optional<Pair> expected;
    };
    // One separator is required, but either side of it may be empty. No separator gives one piece
    // and "a=b=c" gives three, so both yield nothing.
    const Case cases[] = {
        {"stage=12", Pair("stage", "12")}, {"=12", Pair("", "12")}, {"stage=", Pair("stage", "")},
        {"stage12", std::nullopt},         {"a=b=c", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(Pair::Parse(test.text, "="), test.expected);
    }
    // The separator may be longer than one character, and the second piece is converted to the
    // pair's type. The extra parentheses keep the comma between the template arguments from
    // splitting the macro's arguments.
    EXPECT_EQ((PairData<std::string, int>::Parse("level::7", "::")),
              (PairData<std::string, int>("level", 7)));
    // A piece that does not convert gives an empty result, not an exception.
    EXPECT_EQ((PairData<std::string, int>::Parse("level::seven", "::")), std::nullopt);
}

TEST(PairDataTest, ParseDatasSkipsGroupsThatDoNotSplitInTwo) {
    using Pair = PairData<std::string, std::string>;
    // Of the five groups only "a=1" and "d=" split in two. "b" has one piece, "c=3=4" has three
    // and the fourth group is empty; skipping them does not stop the later ones from being read.
    EXPECT_EQ(Pair::ParseDatas("a=1;b;c=3=4;;d=", ";", "="),
              (std::vector<Pair>{Pair("a", "1"), Pair("d", "")}));
    EXPECT_TRUE(Pair::ParseDatas("", ";", "=").empty());
}

}  // namespace
}  // namespace analytics_test
