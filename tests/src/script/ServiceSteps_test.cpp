/*
 * Runs whole scripts against the network and notification side of the game and reads the outcome
 * mostly from the dumps: log lines, the queue count, analytics events and notifications. The
 * fixture writes the addresses of a local HTTP server to services.json, and InDataDir points a run
 * at that folder. Game time moves with wait steps, while settle lets real time pass for requests
 * in flight, so the order of these steps in a script matters.
 */
#include <fstream>

#include "engine/core/StaticResets.h"
#include "engine/platform/Network.h"
#include "engine/platform/Paths.h"
#include "src/toolkits/analytics/HighmereAnalytics.h"
#include "tests/src/script/ScriptFixture.h"
#include "tests/support/HttpTestServer.h"

namespace script_test {
namespace {

using testsupport::HttpTestRequest;
using testsupport::HttpTestResponse;

// Scripts that reach the network services, against a loopback server named in services.json.
class ScriptServicesTest : public ScriptFixture {
protected:
    ScriptServicesTest() {
        std::filesystem::create_directories(DataDir());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a run reads it. With a base address B the text is {"stageHost": "B",
        // "remoteConfig": "B/remote.json"}.
        std::ofstream(DataDir() / "services.json")
            << R"({"stageHost": ")" << server.Url("") << R"(", "remoteConfig": ")"
            << server.Url("/remote.json") << R"("})";
        server.Handle("/remote.json", [](const HttpTestRequest&) {
            return HttpTestResponse{200, R"({"revive_limit": 1, "is_level": 4})",
                                    "application/json"};
        });
    }
    std::filesystem::path DataDir() const { return dir_ / "data"; }
    Tile::Script::RunOptions InDataDir() const { return {DataDir(), std::nullopt}; }
    static bool Logged(const Json& dump, const std::string& line) {
        for (const auto& l : dump["log"])
            if (l == line) return true;
        return false;
    }

    testsupport::HttpTestServer server;
};

TEST_F(ScriptServicesTest, SettleWaitsForTheStartUpFetchWithoutMovingGameTime) {
    const auto dumps =
        Dumps(R"({"steps": [{"wait": 0.1}, {"settle": 5}, {"dump": "fetched"}]})", InDataDir());
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["t"], 0.1) << "settling takes no game time";
    EXPECT_TRUE(Logged(dumps[0], "[CloudConfig] reviveLimit (revive_limit) = 1"))
        << dumps[0]["log"];
    EXPECT_EQ(dumps[0]["queue"], 0);
    // One request in total shows that the settings were fetched once and that nothing else was
    // sent to this server.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/remote.json");
}

// The wait comes first because messaging has to start before a message is accepted. "due" equals
// the time set by the clock step, so there is no delay, and the absent picture comes out as an
// empty text.
TEST_F(ScriptServicesTest, AMessageStepPostsALocalNotification) {
    const auto dumps = Dumps(R"({"steps": [{"wait": 0.1}, {"clock": "2025-01-06T21:15:00"},
        {"message": {"from": "/topics/all", "messageId": "m1",
                     "notification": {"title": "Bonus", "body": "Double points"}}},
        {"dump": "message"}]})");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(
        dumps[0]["notifications"],
        Json::parse(R"([{"kind": "text", "id": 1, "title": "Bonus", "content": "Double points",
                               "picture": "", "due": "2025-01-06T21:15:00"}])"));
    EXPECT_TRUE(Logged(dumps[0], "Message ID: m1"));
}

// Reports an earlier run left queued go at the start of the next, a second apart.
TEST_F(ScriptServicesTest, StoredReportsAreDeliveredAtStartUpAndLeaveTheQueue) {
    {
        // An earlier run that queued two reports offline.
        engine::StaticResets::ResetAll();
        engine::Paths::SetPersistentDataPath(DataDir());
        // Without a connection the pushes stay queued instead of being sent.
        engine::Network::SetInternetReachability(engine::Reachability::NotReachable);
        HighmereAnalytics::S2SPush("start", 30, {"stage_id", "1"});
        HighmereAnalytics::S2SPush("failure", 30, {"stage_id", "1"});
        // Ends the pretend run by clearing static state, so the queue has to come back from the
        // data folder that both runs share.
        engine::StaticResets::ResetAll();
    }
    server.Handle("/api/stage", [](const HttpTestRequest&) { return HttpTestResponse{200, "ok"}; });
    // The posts run on the wall clock and the spacing on the frames, so only the end is fixed.
    const auto dumps = Dumps(R"({"steps": [{"wait": 2}, {"settle": 5}, {"wait": 1.5},
                                           {"settle": 5}, {"wait": 0.1}, {"dump": "done"}]})",
                             InDataDir());
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["queue"], 0);
    std::vector<std::string> actions;
    // Start-up also fetches /remote.json from this server, so other paths are skipped. The first
    // form field carries the action.
    for (const auto& request : server.Requests())
        if (request.path == "/api/stage") actions.push_back(request.form.at(0).second);
    EXPECT_EQ(actions, (std::vector<std::string>{"start", "failure"}));
}

TEST_F(ScriptServicesTest, FromPushOpensTheAppAsATappedNotificationDoes) {
    for (bool fromPush : {false, true}) {
        SCOPED_TRACE(fromPush);
        Tile::Script::RunOptions options;
        options.fromPush = fromPush;
        const auto dumps = Dumps(R"({"steps": [{"wait": 0.5}, {"dump": "started"}]})", options);
        ASSERT_EQ(dumps.size(), 1u);
        // Stays null if no active_source event is found, and then equals neither 1 nor 2. Each
        // event is a pair of name and parameters.
        Json source;
        for (const auto& e : dumps[0]["events"])
            if (e[0] == "active_source") source = e[1]["source"];
        EXPECT_EQ(source, fromPush ? 2 : 1) << dumps[0]["events"];
    }
}

TEST_F(ScriptServicesTest, EveryHomeStartSchedulesTheTwoRemindersAgain) {
    // The first home start is in the morning; the app is opened again in the afternoon.
    const auto dumps = Dumps(R"({"steps": [{"player": {"GuideIndex": 3}},
        {"clock": "2025-01-06T09:30:00"}, {"start": "app"}, {"wait": 2}, {"dump": "morning"},
        {"clock": "2025-01-06T12:00:00"}, {"start": "app"}, {"wait": 2}, {"dump": "noon"}]})");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["scene"], "Home");
    // Flattens a notification to "id kind due picture"; with no picture the text ends in a space,
    // as in the expected 101 lines.
    const auto due = [](const Json& dump) {
        std::vector<std::string> out;
        for (const auto& n : dump["notifications"])
            out.push_back(std::to_string(n["id"].get<int>()) + " " + n["kind"].get<std::string>() +
                          " " + n["due"].get<std::string>() + " " +
                          n["picture"].get<std::string>());
        return out;
    };
    EXPECT_EQ(due(dumps[0]), (std::vector<std::string>{
                                 "101 text 2025-01-06T11:00:00 ",
                                 "102 iconText 2025-01-06T19:00:00 NotificationImages/icon.png"}));
    // At noon both reminders move to the next day, the 19:00 one included although that hour is
    // still ahead. Two entries, not four, show that the new pair replaces the old one.
    EXPECT_EQ(due(dumps[1]), (std::vector<std::string>{
                                 "101 text 2025-01-07T11:00:00 ",
                                 "102 iconText 2025-01-07T19:00:00 NotificationImages/icon.png"}));
}

TEST_F(ScriptServicesTest, AMessageBeforeMessagingHasStartedStopsTheScript) {
    // No wait precedes the message, so messaging has not started yet. The run returns 2 and the
    // error text names the step.
    EXPECT_EQ(Run(R"({"steps": [{"message": {"from": "a"}}]})"), 2);
    EXPECT_NE(err_.str().find("step 1 (message): cloud messaging has not started"),
              std::string::npos)
        << err_.str();
}

}  // namespace
}  // namespace script_test
