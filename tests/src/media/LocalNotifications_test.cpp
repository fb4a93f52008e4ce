/*
 * Checks the reminders and the notification manager against real files in a temporary folder, a
 * clock the test sets, and a local HTTP server where pictures are downloaded. A typical test
 * schedules something, lets Http::Settle wait for outstanding picture work, and then reads the
 * schedule from memory or, through Stored, from disk. The fixture resets the shared statics before
 * and after each test, because the schedule, settings, clock and caches all live in them.
 */
#include "src/media/LocalNotifications.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "engine/core/Random.h"
#include "engine/host/TestHost.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "sdk/android/LaunchIntent.h"
#include "sdk/notifications/Notifications.h"
#include "src/data/CloudConfig.h"
#include "src/data/TbNotificationList.h"
#include "src/notifications/NotificationConfig.h"
#include "src/notifications/NotificationMgr.h"
#include "src/settings/AppSettings.h"
#include "src/settings/ServiceAddresses.h"
#include "src/toolkits/analytics/AnalyticsClock.h"
#include "src/toolkits/startup/CloudServices.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/HttpTestServer.h"

namespace {

using Vantor::NotificationMgr;
using vantor::notifications::Entry;
using vantor::notifications::FormatLocalTime;
using vantor::notifications::Notifications;
using Vantor::Toolkits::LocalDateTime;

// Builds a local time in January 2025 with no time zone involved: At(6, 9, 30) is 2025-01-06
// 09:30:00.
LocalDateTime At(unsigned day, int hour, int minute, int second = 0) {
    using namespace std::chrono;
    return LocalDateTime{local_days{year{2025} / 1 / day}.time_since_epoch()} + hours{hour} +
           minutes{minute} + seconds{second};
}

class NotificationsTest : public ::testing::Test {
protected:
    // The order matters: the data path comes first so that files land in the temporary folder, and
    // the reset comes before connecting the services and setting the clock, which it would
    // otherwise undo. The clock reads the member now on each call, so a test moves time by
    // assigning to it.
    NotificationsTest() {
        engine::Paths::SetPersistentDataPath(folder.Path());
        ResetAll();
        Vantor::Toolkits::ConnectCloudServices();
        Vantor::Toolkits::AnalyticsClock::SetNowSource([this] { return now; });
    }
    // The clock source captures this, so it has to be removed before the fixture is gone.
    ~NotificationsTest() override {
        ResetAll();
        engine::Paths::ResetStatics();
    }
    static void ResetAll() {
        engine::Http::ResetStatics();
        Notifications::ResetStatics();
        NotificationMgr::ResetStatics();
        Vantor::NotificationConfig::ResetStatics();
        android::LaunchIntent::ResetStatics();
        Tile::CloudConfig::ResetStatics();
        CsvData::TbNotificationList::ResetStatics();
        Vantor::Toolkits::AnalyticsClock::ResetStatics();
        Vantor::Toolkits::AppSettings::ResetStatics();
        Vantor::Toolkits::ServiceAddresses::ResetStatics();
    }
    // The schedule as the next run reads it from notifications.json.
    static std::vector<Entry> Stored() {
        // Dropping the state in memory forces the next read to come from the file, which proves
        // that the schedule was saved. The services are connected again after the reset, as in the
        // constructor.
        Notifications::ResetStatics();
        Vantor::Toolkits::ConnectCloudServices();
        return Notifications::Scheduled();
    }
    // Only builds the path inside the picture cache; the file need not exist.
    static std::string Cached(const std::string& name) {
        return (Vantor::NotificationConfig::Instance().CacheFullPath() / name).string();
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& line : host.log().Lines()) out.push_back(line.text);
        return out;
    }

    engine::TestHost host;
    engine::testing::TempFolder folder;
    // A morning time, so reminders fall on the same day unless a test changes it.
    LocalDateTime now = At(6, 9, 30);
};

// Noon decides the base day. At 11:59:59 both reminders still belong to the current day, even
// though 11:00 has passed; at 12:00 they move to the next. The later delay of 126000 s is 35
// hours, which from midnight on the 6th gives 11:00 on the 7th. The case on the 31st checks the
// step into February.
TEST_F(NotificationsTest, RemindersAreDueAtElevenAndNineteenOfTheBaseDay) {
    struct Case {
        LocalDateTime at;
        const char* first;
        const char* second;
    };
    // Delays from midnight: 39600 and 68400 before noon, 126000 and 154800 from noon on.
    const Case cases[] = {
        {At(6, 9, 30), "2025-01-06T11:00:00", "2025-01-06T19:00:00"},
        {At(6, 0, 0), "2025-01-06T11:00:00", "2025-01-06T19:00:00"},
        {At(6, 11, 59, 59), "2025-01-06T11:00:00", "2025-01-06T19:00:00"},
        {At(6, 12, 0), "2025-01-07T11:00:00", "2025-01-07T19:00:00"},
        {At(6, 23, 59), "2025-01-07T11:00:00", "2025-01-07T19:00:00"},
        {At(31, 23, 59), "2025-02-01T11:00:00", "2025-02-01T19:00:00"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.first);
        now = test.at;
        Tile::LocalNotifications::RegisterPush();
        ASSERT_TRUE(engine::Http::Settle(5));
        const auto stored = Stored();
        // Still two after several rounds, because ids 101 and 102 replace their earlier entries.
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_EQ(stored[0].id, 101);
        EXPECT_EQ(stored[0].kind, "text");
        EXPECT_EQ(FormatLocalTime(stored[0].due), test.first);
        EXPECT_EQ(stored[1].id, 102);
        EXPECT_EQ(stored[1].kind, "iconText");
        EXPECT_EQ(FormatLocalTime(stored[1].due), test.second);
    }
}

TEST_F(NotificationsTest, TheTwoRemindersUseTwoDifferentRowsAndTheIconPicture) {
    std::set<std::string> firstTitles;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Fixed seeds make the draws repeatable, while twenty of them give the first reminder room
        // to show more than one title.
        engine::Random::SeedShared(seed);
        Tile::LocalNotifications::RegisterPush();
        ASSERT_TRUE(engine::Http::Settle(5));
        const auto scheduled = Notifications::Scheduled();
        ASSERT_EQ(scheduled.size(), 2u) << "the same ids are scheduled again";
        EXPECT_NE(scheduled[0].title, scheduled[1].title);
        EXPECT_EQ(scheduled[0].picture, folder.Path().string()) << "no picture: the data folder";
        EXPECT_EQ(scheduled[1].picture, Cached("icon.png"));
        firstTitles.insert(scheduled[0].title);
    }
    EXPECT_GT(firstTitles.size(), 1u) << "the row is drawn at random";
    // The cached icon must match the shipped one byte for byte.
    std::ifstream copied(Cached("icon.png"), std::ios::binary);
    std::ifstream shipped(engine::Paths::AssetsPath() / "Notifications/icon.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}),
              std::string(std::istreambuf_iterator<char>(shipped), {}));
}

// The switch has to be set before registering. The missing file shows that registration stopped
// before saving anything, not that an empty schedule was written.
TEST_F(NotificationsTest, SwitchedOffRemotelyNothingIsScheduled) {
    Tile::CloudConfig::SetnativeNotification(false);
    Tile::LocalNotifications::RegisterPush();
    ASSERT_TRUE(engine::Http::Settle(5));
    EXPECT_TRUE(Notifications::Scheduled().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "notifications.json"));
}

TEST_F(NotificationsTest, ImmediateNotificationsAreDueNowAndCancelRemovesThem) {
    NotificationMgr::TextNotification("T", "body");
    NotificationMgr::BigTextNotification("B", "long body");
    // The delay counts from midnight, not from now: 3600 s means 01:00, which is already past at
    // 09:30.
    NotificationMgr::SendNotification(NotificationMgr::NT_Type::Text, 101, "Later", "c", "", 3600);
    auto scheduled = Notifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 3u);
    // Due times are kept in whole seconds, so now is floored before comparing.
    EXPECT_EQ(scheduled[0],
              (Entry{"text", 1, "T", "body", "", std::chrono::floor<std::chrono::seconds>(now)}));
    EXPECT_EQ(scheduled[1].kind, "bigText");
    EXPECT_EQ(scheduled[1].id, 2);

    // Due now: the two immediate ones, each handed out once; the scheduled one at 01:00 is past.
    const auto due = Notifications::TakeDue(std::chrono::floor<std::chrono::seconds>(now));
    EXPECT_EQ(due.size(), 3u);
    EXPECT_TRUE(Notifications::TakeDue(std::chrono::floor<std::chrono::seconds>(now)).empty());

    // Taking due entries does not delete them: all three are still stored, and cancelling id 2
    // leaves two.
    NotificationMgr::CancelNotification(2);
    EXPECT_EQ(Stored().size(), 2u);
    NotificationMgr::CancelAllNotification();
    EXPECT_TRUE(Stored().empty());
}

// Covers the picture cache from both sides: a URL is downloaded and a bare name is copied from the
// shipped pictures, each stored under its file name. The second request for the same URL must find
// the cached file, so the server sees one request.
TEST_F(NotificationsTest, PicturesAreCopiedOrDownloadedOnceIntoTheCache) {
    testsupport::HttpTestServer server;
    server.Handle("/push_2.png", [](const testsupport::HttpTestRequest&) {
        return testsupport::HttpTestResponse{200, "PNG bytes", "image/png"};
    });
    const std::string url = server.Url("/push_2.png");
    NotificationMgr::BigPictureNotification("T", "c", url);
    ASSERT_TRUE(engine::Http::Settle(5));
    NotificationMgr::BigPictureNotification("T", "c", url);  // cached: not fetched again
    ASSERT_TRUE(engine::Http::Settle(5));
    EXPECT_EQ(server.Requests().size(), 1u);
    std::ifstream cached(Cached("push_2.png"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cached), {}), "PNG bytes");
    EXPECT_EQ(Notifications::Scheduled().back().picture, Cached("push_2.png"));

    // Failures are logged and the notification still goes out, with a path without a file.
    host.log().Clear();
    NotificationMgr::BigPictureNotification("T", "c", server.Url("/missing.png"));
    NotificationMgr::CustomNotification("push_3.png");  // not among the shipped pictures
    ASSERT_TRUE(engine::Http::Settle(5));
    // The order of the log lines is part of the check: the copy is asked for last but fails first,
    // since the download has to wait for the server.
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    // The copy fails at once, the download when the server has answered.
    EXPECT_TRUE(lines[0].starts_with(
        "Download file error. File:" +
        (Vantor::NotificationConfig::Instance().ImageFullPath() / "push_3.png").string()))
        << lines[0];
    EXPECT_TRUE(lines[1].starts_with("Download file error. File:" + server.Url("/missing.png")))
        << lines[1];
    // Immediate notifications have a fixed id per kind. All three big pictures share id 3, so only
    // the last one remains, next to the custom one with id 4.
    std::map<int, std::string> pictures;
    for (const auto& e : Notifications::Scheduled()) pictures[e.id] = e.kind + " " + e.picture;
    EXPECT_EQ(pictures, (std::map<int, std::string>{{3, "bigPicture " + Cached("missing.png")},
                                                    {4, "custom " + Cached("push_3.png")}}));
}

// The callback writes to a local variable, so the work must have settled before the test returns.
// An empty log means that no picture failed.
TEST_F(NotificationsTest, AllConfiguredPicturesCanBePreparedAhead) {
    bool done = false;
    NotificationMgr::PrepareAllImages([&] { done = true; });
    ASSERT_TRUE(engine::Http::Settle(5));
    EXPECT_TRUE(done);
    EXPECT_TRUE(std::filesystem::exists(Cached("icon.png")));
    EXPECT_TRUE(Lines().empty());
}

// A toast goes straight to the sink and leaves no entry in the schedule.
TEST_F(NotificationsTest, ToastsGoToTheGame) {
    std::string shown;
    Notifications::SetToastSink([&](const std::string& text) { shown = text; });
    NotificationMgr::ShowToast("Saved");
    EXPECT_EQ(shown, "Saved");
    EXPECT_TRUE(Notifications::Scheduled().empty());
}

// With an image source set, a bare name is looked up beneath it: "/pictures" and "icon.png" become
// "/pictures/icon.png". An icon.png is also shipped, so finding the server's bytes in the cache
// shows that the source wins over the local copy.
TEST_F(NotificationsTest, APictureSourceServesBareNames) {
    testsupport::HttpTestServer server;
    server.Handle("/pictures/icon.png", [](const testsupport::HttpTestRequest&) {
        return testsupport::HttpTestResponse{200, "remote icon", "image/png"};
    });
    Vantor::Toolkits::AppSettings::Instance().notificationImageSource = server.Url("/pictures");
    NotificationMgr::SendNotification(NotificationMgr::NT_Type::iconText, 102, "T", "c", "icon.png",
                                      60);
    ASSERT_TRUE(engine::Http::Settle(5));
    std::ifstream cached(Cached("icon.png"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cached), {}), "remote icon");
}

// An intent without extras and one whose extras lack "push" both count as not coming from a push;
// the key being present is not enough either, its value must be true.
TEST_F(NotificationsTest, FromPushIsTheLaunchIntentsPushExtra) {
    using Extras = android::LaunchIntent::Extras;
    struct Case {
        const char* name;
        std::optional<Extras> extras;
        bool fromPush;
    };
    const Case cases[] = {
        {"no intent extras", std::nullopt, false},
        {"other extras", Extras{{"deep_link", true}}, false},
        {"push false", Extras{{"push", false}}, false},
        {"push true", Extras{{"push", true}}, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        android::LaunchIntent::SetExtras(test.extras);
        EXPECT_EQ(NotificationMgr::CheckFromPush(), test.fromPush);
    }
}

TEST_F(NotificationsTest, AnUnreadableScheduleStartsEmpty) {
    // The entry has an id but none of its other fields. The temporary stream closes at the end of
    // the statement, so the text is on disk before Scheduled() loads it. The result is an empty
    // schedule and a single log line instead of a partly filled entry.
    std::ofstream(folder.Path() / "notifications.json") << "{\"notifications\": [{\"id\": 1}]}";
    EXPECT_TRUE(Notifications::Scheduled().empty());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(Lines()[0].starts_with("[Notifications] notifications.json unreadable"));
}

}  // namespace
