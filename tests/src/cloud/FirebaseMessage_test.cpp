/*
 * Runs the messaging start-up, token and delivery paths on a test host with a temporary data
 * folder, and judges them by what can be observed: the host's log lines and the notifications left
 * scheduled. Messages enter either directly through Deliver or as files dropped into the inbox,
 * which is looked at while frames are stepped. The services keep static state, so the fixture
 * resets it before it initializes the messaging class and again when the test ends.
 */
#include "src/cloud/FirebaseMessage.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/host/TestHost.h"
#include "engine/platform/Paths.h"
#include "sdk/appservices/CloudMessaging.h"
#include "sdk/notifications/Notifications.h"
#include "src/notifications/NotificationMgr.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using AppServices::CloudMessaging;
using vantor::notifications::Notifications;

class FirebaseMessageTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the folder already exists when its path
    // becomes the data path. Old static state is dropped before Initialize, not after it, so the
    // new set-up is kept.
    FirebaseMessageTest() {
        engine::Paths::SetPersistentDataPath(folder.Path());
        ResetAll();
        Vantor::Toolkits::FirebaseMessage::Initialize();
    }
    // The body runs before the members are destroyed, so the data path is reset while the
    // temporary folder still exists.
    ~FirebaseMessageTest() override {
        ResetAll();
        engine::Paths::ResetStatics();
    }
    static void ResetAll() {
        CloudMessaging::ResetStatics();
        Notifications::ResetStatics();
        Vantor::NotificationMgr::ResetStatics();
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // is complete before the next frame is stepped.
    void Drop(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(CloudMessaging::InboxPath());
        std::ofstream(CloudMessaging::InboxPath() / name, std::ios::binary) << text;
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& line : host.log().Lines()) out.push_back(line.text);
        return out;
    }

    engine::TestHost host;
    engine::testing::TempFolder folder;
};

TEST_F(FirebaseMessageTest, AMessageWithANotificationBecomesALocalTextNotification) {
    host.Step();  // the token arrives
    EXPECT_TRUE(Lines().at(1).starts_with("Received Registration Token: desktop-"))
        << Lines().at(1);
    host.log().Clear();
    ASSERT_TRUE(CloudMessaging::Deliver(nlohmann::json::parse(R"({
        "from": "/topics/all", "messageId": "m-1",
        "notification": {"title": "Weekend bonus", "body": "Double points", "tag": "promo",
                         "clickAction": "OPEN_GAME"}})")));
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "From: /topics/all", "Message ID: m-1",
                  "Title:Weekend bonus Body:Double points Tag:promo ClickAction:OPEN_GAME"}));
    const auto scheduled = Notifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].kind, "text");
    EXPECT_EQ(scheduled[0].id, 1);
    EXPECT_EQ(scheduled[0].title, "Weekend bonus");
    EXPECT_EQ(scheduled[0].content, "Double points");
}

TEST_F(FirebaseMessageTest, TheTokenIsTheOneTheServiceReported) {
    std::string token;
    // The callback fills the local by reference during the Step below; if it did not run, the
    // token would stay empty and the prefix check would fail.
    Vantor::Toolkits::FirebaseMessage::GetToken([&](const std::string& t) { token = t; });
    host.Step();
    ASSERT_TRUE(token.starts_with("desktop-")) << token;
    EXPECT_TRUE(host.log().Contains("Received Registration Token: " + token));
}

TEST_F(FirebaseMessageTest, AMessageWithoutANotificationIsOnlyLogged) {
    host.log().Clear();
    ASSERT_TRUE(
        CloudMessaging::Deliver(nlohmann::json::parse(R"({"from": "s", "messageId": "2"})")));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"From: s", "Message ID: 2"}));
    EXPECT_TRUE(Notifications::Scheduled().empty());
}

TEST_F(FirebaseMessageTest, InboxFilesAreDeliveredInNameOrderAndBadOnesMovedAside) {
    // Dropped out of order on purpose: a.json must go first and b.json then replace its
    // notification, so the one left is titled B. Creation order would leave A.
    Drop("b.json", R"({"from": "s", "messageId": "second", "notification": {"title": "B"}})");
    Drop("a.json", R"({"from": "s", "messageId": "first", "notification": {"title": "A"}})");
    Drop("c.json", "not json at all");
    // Valid JSON, but with a number for the sender; it is rejected just like the text that does
    // not parse.
    Drop("d.json", R"({"from": 5})");
    Drop("e.txt", "left alone");
    host.log().Clear();
    host.StepFrames(2);  // the inbox is looked at on the first frame after the subscription

    const auto scheduled = Notifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 1u) << "both are text notifications with id 1";
    EXPECT_EQ(scheduled[0].title, "B");
    EXPECT_TRUE(host.log().Contains("Message ID: first"));
    const auto inbox = CloudMessaging::InboxPath();
    EXPECT_FALSE(std::filesystem::exists(inbox / "a.json"));
    EXPECT_FALSE(std::filesystem::exists(inbox / "b.json"));
    EXPECT_TRUE(std::filesystem::exists(inbox / "rejected" / "c.json"));
    EXPECT_TRUE(std::filesystem::exists(inbox / "rejected" / "d.json"));
    EXPECT_TRUE(std::filesystem::exists(inbox / "e.txt"));
    EXPECT_EQ(host.log().Count("moved to inbox/rejected"), 2u);

    // Looked at again a second of real time later, not every frame.
    Drop("f.json", R"({"from": "s", "messageId": "third"})");
    // Together with the two frames above this makes 60 since the fixture was built, still short of
    // the second look; the two frames after it reach that look.
    host.StepFrames(58);
    EXPECT_TRUE(std::filesystem::exists(inbox / "f.json"));
    host.StepFrames(2);
    EXPECT_FALSE(std::filesystem::exists(inbox / "f.json"));
}

}  // namespace
