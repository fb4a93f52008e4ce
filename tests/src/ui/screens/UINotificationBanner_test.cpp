/*
 * Drives the notification banner through simulated time and checks what it shows and when. The
 * fixture points saved data at a temporary folder, resets the notification statics and makes the
 * notification clock follow the test host's time, so host.Advance decides when a notification
 * falls due. Each test then sends notifications through NotificationMgr and reads the banner that
 * Install returned.
 */
#include "src/ui/screens/UINotificationBanner.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/host/TestHost.h"
#include "engine/platform/Paths.h"
#include "sdk/notifications/Notifications.h"
#include "src/notifications/NotificationMgr.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using Tile::UI::UINotificationBanner;
using Vantor::NotificationMgr;
using vantor::notifications::LocalTime;
using vantor::notifications::Notifications;

class NotificationBannerTest : public ::testing::Test {
protected:
    NotificationBannerTest() {
        engine::Paths::SetPersistentDataPath(folder.Path());
        Notifications::ResetStatics();
        NotificationMgr::ResetStatics();
        // Fractions of a second are dropped: 1.5 s after startup the clock reads 10:59:59, and at
        // 2.5 s it reads 11:00:00. The lambda captures the fixture, so it must not be called once
        // the fixture is gone.
        Notifications::SetClock([this] {
            return start +
                   std::chrono::seconds(static_cast<int64_t>(engine::Time::realtimeSinceStartup()));
        });
    }
    ~NotificationBannerTest() override {
        Notifications::ResetStatics();
        NotificationMgr::ResetStatics();
        engine::Paths::ResetStatics();
    }

    engine::TestHost host;
    engine::testing::TempFolder folder;
    LocalTime start = std::chrono::local_days{std::chrono::year{2025} / 1 / 6} +
                      std::chrono::hours{10} + std::chrono::minutes{59} + std::chrono::seconds{58};
};

TEST_F(NotificationBannerTest, ANotificationThatFallsDueSlidesInForAFewSeconds) {
    // Sent before Install, so the banner must neither show nor log it; the last log check relies
    // on this order.
    NotificationMgr::TextNotification("Missed", "due before the window ran");
    auto* banner = UINotificationBanner::Install();
    ASSERT_NE(banner, nullptr);
    // The first reminder falls due at 11:00, two seconds after the window opened.
    NotificationMgr::SendNotification(NotificationMgr::NT_Type::Text, 101, "Your board misses you",
                                      "Three fresh shapes are waiting.", "", 11 * 3600);
    host.Advance(1.5);
    EXPECT_FALSE(banner->IsShowing());
    host.Advance(1.0);
    ASSERT_TRUE(banner->IsShowing());
    EXPECT_EQ(banner->title(), "Your board misses you");
    EXPECT_EQ(banner->content(), "Three fresh shapes are waiting.");
    EXPECT_TRUE(host.log().Contains("[Notification] Your board misses you"));
    EXPECT_FALSE(host.log().Contains("[Notification] Missed"));

    host.Advance(UINotificationBanner::kShowSeconds);
    EXPECT_TRUE(banner->IsShowing()) << "sliding out";
    host.Advance(2 * UINotificationBanner::kSlideSeconds);
    EXPECT_FALSE(banner->IsShowing());
}

TEST_F(NotificationBannerTest, NotificationsDueTogetherAreShownOneAfterTheOther) {
    auto* banner = UINotificationBanner::Install();
    NotificationMgr::TextNotification("First", "a");
    NotificationMgr::BigTextNotification("Second", "b");
    host.Advance(1.1);
    ASSERT_TRUE(banner->IsShowing());
    EXPECT_EQ(banner->title(), "First");
    // One whole turn, sliding in, staying and sliding out, so the second notification has taken
    // over by now.
    host.Advance(UINotificationBanner::kShowSeconds + 2 * UINotificationBanner::kSlideSeconds);
    ASSERT_TRUE(banner->IsShowing());
    EXPECT_EQ(banner->title(), "Second");
    EXPECT_EQ(UINotificationBanner::Install(), banner) << "installed once";
}

}  // namespace
