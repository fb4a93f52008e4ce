/*
 * Starts the whole app on the headless host and checks the start-up work: the consent wait, the
 * device settings, the play-minute counter and the delayed start of the ad manager. Each test
 * prepares the device through a callback that runs before the start-up hooks, then moves the
 * host's clock and reads Dispatcher state, log lines or journal events. Start runs the hooks
 * alone, while OpenApp also goes through the loading scene, which sets the consent flag and asks
 * for the ad manager. Timings sit just past a check interval, so small changes to the intervals
 * can break them.
 */
#include "src/toolkits/startup/Dispatcher.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Network.h"
#include "engine/platform/Preferences.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/ads/AdManager.h"
#include "tests/src/toolkits/startup/support/AppHost.h"

namespace {

using app_test::AppHost;
using engine::Application;
using Vantor::Toolkits::AdManager;
using Vantor::Toolkits::AppSettings;
using Vantor::Toolkits::Dispatcher;

// Logged once the consent step is passed, so its absence is how the tests recognise a device that
// is still waiting.
constexpr const char* kComponentsLine = "[Toolkits][Dispatcher] 1. Initialize Components";

AppHost::Prepare InCountry(std::string country) {
    // The country is captured by value because the callback runs after this function has returned.
    return [country] { engine::Locale::SetCountryOverride(country); };
}

TEST(IsConsentCountry, UpperCasesTwoLetterCodesAndFollowsTheSwitch) {
    AppSettings settings;
    struct Case {
        const char* country;
        bool waits;
    };
    // Case does not matter, but the code must be exactly two letters: "de" waits, while "DEU",
    // "D1" and " DE" do not, as nothing is trimmed or cut to length.
    for (const Case& c : {Case{"PY", true}, Case{"IN", true}, Case{"de", true}, Case{"Gb", true},
                          Case{"US", false}, Case{"", false}, Case{"DEU", false}, Case{"D", false},
                          Case{"D1", false}, Case{" DE", false}}) {
        SCOPED_TRACE(c.country);
        EXPECT_EQ(Vantor::Toolkits::IsConsentCountry(settings, c.country), c.waits);
    }
    // With the switch off, even a listed country such as DE does not wait.
    settings.enableGDPR = false;
    EXPECT_FALSE(Vantor::Toolkits::IsConsentCountry(settings, "DE"));
}

// A device in a listed country waits at the consent step until the flag is set, checking once a
// second; elsewhere the work goes straight on to analytics.
TEST(DispatcherConsent, ListedCountriesWaitUntilTheFlagIsSetOthersDoNot) {
    for (const char* country : {"PY", "IN", "de", "US"}) {
        SCOPED_TRACE(country);
        AppHost app;
        app.Start(InCountry(country));
        const bool waits = std::string(country) != "US";
        EXPECT_EQ(app.log().Contains(kComponentsLine), !waits);
        EXPECT_TRUE(app.log().Contains("[Toolkits][Dispatcher] 0. Setting Appliction"));
        // Several one-second checks pass here without the flag, so a listed country must still be
        // waiting afterwards.
        app.host().Advance(5);
        EXPECT_EQ(Dispatcher::workDone(), !waits);
        if (!waits) continue;
        // Analytics must not start before the consent flag is set.
        EXPECT_FALSE(app.log().Contains("GameAnalytics Initialize..."));
        Dispatcher::SetAcceptGdprRule(1);
        // Slightly more than the one-second check interval, so at least one check sees the new
        // flag.
        app.host().Advance(1.02);
        EXPECT_TRUE(app.log().Contains(kComponentsLine));
        EXPECT_TRUE(app.log().Contains("GameAnalytics Initialize..."));
        EXPECT_TRUE(Dispatcher::workDone());
    }
}

TEST(DispatcherConsent, TheLoadingScreenSetsTheFlagAndEndsTheWait) {
    AppHost app;
    // Unlike Start, this runs the loading scene, and that scene sets the flag without any call
    // from the test.
    app.OpenApp(InCountry("DE"));
    EXPECT_EQ(Dispatcher::AcceptGdprRule(), 1);
    EXPECT_TRUE(Dispatcher::workDone());
    // A later run in the same country does not wait: the flag is stored.
    app.Start(InCountry("DE"));
    EXPECT_TRUE(Dispatcher::workDone());
}

TEST(DispatcherWork, AppliesTheDeviceSettingsAndAsksForThePermissions) {
    AppHost app;
    app.Start();
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_EQ(Application::SleepTimeout(), Application::kNeverSleep);
    EXPECT_FALSE(Application::EngineUsageAnalytics());
    EXPECT_TRUE(app.log().Contains("[Permissions] request: android.permission.READ_PHONE_STATE"));

    // The second host copies its assets while the first is still alive. Locals are destroyed in
    // reverse order, so the assets variable goes back to the first host's folder and then to its
    // original state.
    AppHost other;
    // The asset has to be written before Start, because the device settings are applied during the
    // start-up work.
    other.WriteAsset("AppSettings.json",
                     R"({"screenNeverSleep": false, "targetFrameRate": 30,
                         "disableEngineAnalytics": false, "enableDynamicPermission": false})");
    other.Start();
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_EQ(Application::SleepTimeout(), Application::kSystemSetting);
    EXPECT_TRUE(Application::EngineUsageAnalytics());
    EXPECT_FALSE(other.log().Contains("[Permissions]"));
    EXPECT_TRUE(Dispatcher::workDone());
}

// Without a readable settings asset the work stops with its error line before the first step;
// the app still opens on the built-in defaults.
TEST(DispatcherWork, AMissingOrUnreadableSettingsAssetStopsTheWorkButTheAppOpens) {
    // The empty text stands for a missing file and makes the loop remove the asset. "[1, 2]" is
    // valid JSON but not an object, and it must be refused like the text that does not parse.
    for (const char* text : {"", "{not json", "[1, 2]"}) {
        SCOPED_TRACE(text);
        AppHost app;
        if (*text == '\0')
            app.RemoveAsset("AppSettings.json");
        else
            app.WriteAsset("AppSettings.json", text);
        app.OpenApp();
        EXPECT_TRUE(app.log().Contains(engine::LogLevel::Error,
                                       "[Toolkits][Dispatcher] Appsetting Not Found!"));
        EXPECT_FALSE(app.log().Contains("[Toolkits][Dispatcher] 0. Setting Appliction"));
        EXPECT_FALSE(Dispatcher::workDone());
        EXPECT_EQ(AppHost::SceneName(), "Home");
        EXPECT_EQ(AppSettings::Instance().targetFrameRate, 60);
    }
}

// Minute m of play counts when the app is in front; minutes 5, 10, 20 and 30, then every tenth,
// send "duration_<m>m".
TEST(DispatcherPlayMinutes, SendsTheDurationEventsOfTheMilestones) {
    struct Case {
        int minute;
        const char* event;  // null: none
    };
    for (const Case& c :
         {Case{1, nullptr}, Case{4, nullptr}, Case{5, "duration_5m"}, Case{10, "duration_10m"},
          Case{30, "duration_30m"}, Case{35, nullptr}, Case{40, "duration_40m"}, Case{45, nullptr},
          Case{120, "duration_120m"}}) {
        SCOPED_TRACE(c.minute);
        AppHost app;
        // Seeding one minute less than the target means a single minute of play reaches it: for
        // minute 40 the counter starts at 39. The callback runs within Start, so capturing c by
        // reference is enough.
        app.Start([&] { engine::Preferences::SetInt(Dispatcher::kGameMinutesKey, c.minute - 1); });
        // 59.9 and 0.2 seconds straddle the minute: the counter must not move before 60 seconds
        // and must have moved by 60.1.
        app.host().Advance(59.9);
        EXPECT_EQ(Dispatcher::GameMinutes(), c.minute - 1);
        app.host().Advance(0.2);
        EXPECT_EQ(Dispatcher::GameMinutes(), c.minute);
        // Other events may be in the journal too, so only the duration ones are compared. Minute
        // 35 gives none, being past 30 and not a multiple of ten.
        std::vector<std::string> durations;
        for (const std::string& e : AppHost::Events())
            if (e.starts_with("duration_")) durations.push_back(e);
        if (c.event)
            EXPECT_EQ(durations, std::vector<std::string>{c.event});
        else
            EXPECT_TRUE(durations.empty());
    }
}

TEST(DispatcherPlayMinutes, AMinuteInTheBackgroundIsNotCountedButTheCheckStillRuns) {
    AppHost app;
    app.Start([] { engine::Preferences::SetInt(Dispatcher::kGameMinutesKey, 5); });
    Application::SetPaused(true);
    EXPECT_TRUE(app.log().Contains("OnApplicationPause:True"));
    app.host().Advance(60.1);
    EXPECT_EQ(Dispatcher::GameMinutes(), 5);
    // The stored minute 5 is checked again, so its event goes out once more.
    EXPECT_EQ(AppHost::Events().back(), "duration_5m");
    Application::SetPaused(false);
    EXPECT_TRUE(app.log().Contains("OnApplicationPause:False"));
    // The clock is now at about 120.1 seconds after the start, just past the second minute check,
    // so the count goes from 5 to 6.
    app.host().Advance(60);
    EXPECT_EQ(Dispatcher::GameMinutes(), 6);
}

TEST(DispatcherAdPolicy, StartsOnlyWhenAskedAndAtTheFirstReachableCheck) {
    AppHost app;
    app.Start();
    app.host().Advance(3);
    EXPECT_FALSE(AdManager::initialized()) << "nobody asked";
    // This only records the request; the ad manager itself starts in a later check, which is why a
    // frame is stepped before looking.
    Dispatcher::Instance()->TryInitAdManager();
    app.host().Step();
    EXPECT_TRUE(AdManager::initialized()) << "the first check is on the next frame";
    EXPECT_FALSE(Dispatcher::Instance()->needInitAdManager());
}

TEST(DispatcherAdPolicy, OfflineAtStartOnlineAfterTenSecondsStartsWithinASecond) {
    AppHost app;
    // The loading scene opened here makes the request, so the test does not call TryInitAdManager
    // itself. OpenApp advances one second and the next line nine more, which gives the ten seconds
    // offline.
    app.OpenApp(
        [] { engine::Network::SetInternetReachability(engine::Reachability::NotReachable); });
    app.host().Advance(9);
    EXPECT_FALSE(AdManager::initialized());
    EXPECT_TRUE(Dispatcher::Instance()->needInitAdManager());
    engine::Network::SetInternetReachability(engine::Reachability::ViaCarrier);
    int frames = 0;
    // The 120-frame cap makes a policy that never starts fail the test instead of looping forever.
    while (!AdManager::initialized() && frames < 120) {
        app.host().Step();
        ++frames;
    }
    EXPECT_TRUE(AdManager::initialized());
    EXPECT_LE(frames, 61);
    // A second request after the start does nothing.
    Dispatcher::Instance()->TryInitAdManager();
    // The request flag staying clear shows that the call was dropped, not queued for another
    // start.
    EXPECT_FALSE(Dispatcher::Instance()->needInitAdManager());
}

}  // namespace
