/*
 * Runs the AdChannel_AdmobEx component against simulated ad networks and a manual clock, checking
 * which of its two versions a run picks, when its ads show and what is kept for later runs. Tests
 * usually set the CloudConfig flags first, then call StartAds and Place, because a channel placed
 * with AutoInit picks its version at once; host.Advance then gives the SDK start and the loads
 * their time. Ads are asked for through AdManager, by a level end or a return to the app. Results
 * are read from Preferences keys, analytics events and AdManager's static state, and Restart
 * begins a new run on the same stored keys.
 */
#include "src/toolkits/ads/admob/AdChannel_AdmobEx.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/ads/network/NetworkAds.h"
#include "sdk/analyticsjournal/AnalyticsJournal.h"
#include "sdk/attribution/Attribution.h"
#include "src/data/CloudConfig.h"
#include "src/settings/AdSettingInfo.h"
#include "src/toolkits/ads/admob/AdmobInterstitialAd.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "tests/src/toolkits/ads/support/AdsFixture.h"

namespace ads_test {
namespace {

using adsim::AdKind;
using engine::Preferences;
using Tile::CloudConfig;
using Vantor::Ad::Admob::AdChannel_AdmobEx;
using Vantor::Toolkits::AnalyticsHelper;

class NewUserTest : public AdsFixture {
protected:
    // The channel's scene object with its serialised values, as a scene load places it.
    AdChannel_AdmobEx* Place(bool isTest = true, bool autoInit = true) {
        auto* go = engine::GameObject::Create("[AdmobEx]");
        // The object stays inactive while the component is added and filled in, so the channel
        // wakes at SetActive(true) with its values in place. With AutoInit it picks its version
        // there: version() is already set when Place returns.
        go->SetActive(false);
        auto* channel = go->AddComponent<AdChannel_AdmobEx>();
        channel->AutoInit = autoInit;
        channel->IsTest = isTest;
        channel->AdUnitId_AppOpen_H = "open-high";
        channel->AdUnitId_AppOpen_All = "open-all";
        channel->AdUnitId_IS_H = "inter-high";
        // Three units give the stored index "nu_v2_index" the valid values 0 to 2; a value of 3
        // means the list is used up.
        channel->AdUnitIds = {"v2-a", "v2-b", "v2-c"};
        go->SetActive(true);
        return channel;
    }
    // A level end far enough into a long run that no gate of the policy holds it back.
    void LevelEnd() {
        AnalyticsHelper::allPlayCount = 10;
        AdManager::ShowInterstitial_LevelEnd("game_over");
    }
    // Not a pure query: each call runs one frame, which also moves the game time on.
    bool Alive() {
        host.Step();  // removal happens at the end of a frame
        return AdChannel_AdmobEx::instance() != nullptr;
    }
    // Matches the fixture's wall clock, which starts at 09:00 on this day. It holds until a test
    // has moved that clock on by 15 hours.
    std::string Today() { return "2025-03-10"; }
};

TEST_F(NewUserTest, V1ShowsAheadOfEveryGateOnceAndEndsForGood) {
    CloudConfig::SetnewUserV1(true);
    StartAds();
    auto* channel = Place();
    EXPECT_EQ(channel->version(), 1);
    // Enough for start and load: the SDK is up by 0.15 s and a simulated load takes 0.2 s, so the
    // slots are filled by about 0.35 s.
    host.Advance(0.5);
    ASSERT_TRUE(AdChannel_AdmobEx::IsInterstitialReady());
    EXPECT_TRUE(AdChannel_AdmobEx::IsAppOpenAdReady());
    // Protected by play count for the mediation ads, but not for this one.
    AnalyticsHelper::allPlayCount = 0;
    AdManager::ShowInterstitial_LevelEnd("game_over");
    ASSERT_TRUE(AdShowing());
    EXPECT_TRUE(AdManager::inAdViewScene);
    // The policy has not counted a chance, because the channel's ad was served before the policy
    // got that far.
    EXPECT_EQ(AdManager::interstitialChance, 0);
    host.Advance(0.1);
    EXPECT_EQ(Preferences::GetInt("nu_showed"), 1);
    EXPECT_EQ(Events("nu_interstitial_show").size(), 1u);
    // A simulated ad lasts 2 s, so at 2.6 s after the show it has closed and must have released
    // the screen.
    host.Advance(2.5);
    EXPECT_FALSE(AdManager::inAdViewScene);

    // The new run finds "nu_showed" at 1 from the run before, so the channel removes itself even
    // though the V1 flag is on again.
    Restart();
    CloudConfig::SetnewUserV1(true);
    StartAds();
    Place();
    EXPECT_FALSE(Alive());
}

TEST_F(NewUserTest, V1WaitsForTheRemoteSettingsUnlessItStartsAtCreation) {
    StartAds();
    auto* channel = Place(true, false);
    EXPECT_EQ(channel->version(), 0);
    // A channel still waiting for its settings must survive the frame. Version 0 means undecided,
    // unlike a channel with nothing left to serve, which is removed.
    EXPECT_TRUE(Alive());
    CloudConfig::SetnewUserV1(true);
    // With AutoInit off, this event makes the channel choose; the single "nu_start" below shows
    // that it started once.
    CloudConfig::onUpdateEvent().Invoke();
    EXPECT_EQ(channel->version(), 1);
    EXPECT_EQ(Events("nu_start").size(), 1u);
}

TEST_F(NewUserTest, AV2DayAlreadyUsedRemovesTheChannel) {
    CloudConfig::SetnewUserV2(true);
    // A stored date equal to today means that today's V2 ad has been used, so the channel goes
    // away at the end of its first frame.
    Preferences::SetString("nv_v2_date", Today());
    StartAds();
    Place();
    EXPECT_FALSE(Alive());
    EXPECT_FALSE(AdChannel_AdmobEx::IsInterstitialReady());
    // The static calls must cope with a missing instance: they answer false, here even with a null
    // argument.
    EXPECT_FALSE(AdChannel_AdmobEx::ShowInterstitialAdV2(nullptr));
}

TEST_F(NewUserTest, AUsedUpUnitListChoosesV2ButStartsNothing) {
    CloudConfig::SetnewUserV2(true);
    // One past the last of the three units. Unlike a used day, this does not remove the channel:
    // it stays as version 2, but creates no ad, leaves the ad SDK unstarted and sends no
    // "nu_start".
    Preferences::SetInt("nu_v2_index", 3);
    StartAds();
    auto* channel = Place();
    host.Advance(1);
    ASSERT_TRUE(Alive());
    EXPECT_EQ(channel->version(), 2);
    EXPECT_EQ(channel->interstitialAd, nullptr);
    EXPECT_FALSE(adnetwork::MobileAds::IsStarted());
    EXPECT_TRUE(Events("nu_start").empty());
}

TEST_F(NewUserTest, AV2InterstitialThatFailsToOpenStillUsesTheDay) {
    CloudConfig::SetnewUserV2(true);
    Preferences::SetInt("nu_v2_index", 1);
    Sim(AdKind::Interstitial).watch = adsim::Watch::Fail;
    StartAds();
    auto* channel = Place();
    host.Advance(0.5);
    // IsTest is on, so the network's test unit replaces "v2-b", the unit at index 1.
    EXPECT_EQ(channel->interstitialAd->adUnitId(), adnetwork::kTestInterstitialUnit);
    ASSERT_TRUE(AdChannel_AdmobEx::IsInterstitialReady());
    LevelEnd();
    EXPECT_EQ(AdManager::interstitialChance, 0);
    host.Advance(0.1);
    EXPECT_FALSE(AdManager::inAdViewScene);  // the failure freed the screen
    // The index moves from 1 to 2 and the date is stored although the ad never opened, so a
    // failing unit is not tried again on the same day.
    EXPECT_EQ(Preferences::GetInt("nu_v2_index"), 2);
    EXPECT_EQ(Preferences::GetString("nv_v2_date"), Today());
}

TEST_F(NewUserTest, V2ServesTheNextUnitOnTheNextDay) {
    CloudConfig::SetnewUserV2(true);
    StartAds();
    // Test mode is off so that the configured unit ids reach the ad and the last check can tell
    // "v2-a" from "v2-b".
    Place(false);
    host.Advance(0.5);
    LevelEnd();
    ASSERT_TRUE(AdShowing());
    host.Advance(2.5);
    EXPECT_EQ(Preferences::GetInt("nu_v2_index"), 1);
    EXPECT_EQ(Events("nu_v2_interstitial_show").size(), 1u);

    Restart();  // the same day
    CloudConfig::SetnewUserV2(true);
    StartAds();
    Place(false);
    EXPECT_FALSE(Alive());

    Restart();
    // The wall clock now reads 2025-03-11, which differs from the stored date, so the channel
    // stays. The stored index 1 then selects "v2-b".
    Skip(24 * 3600);  // past midnight
    CloudConfig::SetnewUserV2(true);
    StartAds();
    auto* channel = Place(false);
    ASSERT_TRUE(Alive());
    EXPECT_EQ(channel->version(), 2);
    EXPECT_EQ(channel->interstitialAd->adUnitId(), "v2-b");
}

TEST_F(NewUserTest, AV1CloseSwitchesToV2InTheSameRun) {
    CloudConfig::SetnewUserV1(true);
    CloudConfig::SetnewUserV2(true);
    StartAds();
    auto* channel = Place(false);
    host.Advance(0.5);
    LevelEnd();
    host.Advance(2.5);
    // With both flags on V1 goes first. Its close, 2 s after the show, moves the same channel to
    // V2, which starts at index 0 with "v2-a".
    EXPECT_EQ(channel->version(), 2);
    EXPECT_EQ(channel->interstitialAd->adUnitId(), "v2-a");
    host.Advance(0.5);
    EXPECT_EQ(Events("nu_v2_interstitial_loaded").size(), 1u);
}

TEST_F(NewUserTest, ALoadAnsweredAfterTheChannelIsGoneDoesNothing) {
    CloudConfig::SetnewUserV1(true);
    StartAds();
    auto* channel = Place();
    host.Advance(0.15);  // the SDK has started; the slots' loads are on their way
    engine::Destroy(&channel->gameObject());
    host.Advance(1);
    EXPECT_EQ(AdChannel_AdmobEx::instance(), nullptr);
    EXPECT_TRUE(Events("nu_interstitial_loaded").empty());
    EXPECT_TRUE(Events("nu_appopen_loaded").empty());
    // Nothing is outstanding in the simulator any more, so the empty event lists above do not just
    // mean that the answers are still to come.
    EXPECT_EQ(adsim::AdSimulator::Pending(), 0u);
}

struct ModeCase {
    const char* name;
    bool isTest;
    bool reported;
};

class ImpressionModeTest : public NewUserTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ImpressionModeTest, TestModeReportsNoRevenue) {
    CloudConfig::SetnewUserV2(true);
    // With the attribution SDK running, an empty revenue list in test mode comes from the channel
    // and not from a sink that was never started.
    attribution::Sdk::Start(attribution::Config{"sim-token"});
    StartAds();
    auto* channel = Place(GetParam().isTest);
    host.Advance(0.5);
    EXPECT_EQ(channel->interstitialAd->adUnitId() == adnetwork::kTestInterstitialUnit,
              GetParam().isTest);
    LevelEnd();
    host.Advance(0.1);
    const auto impressions = Events("ad_impression");
    ASSERT_EQ(impressions.size(), GetParam().reported ? 1u : 0u);
    if (GetParam().reported) {
        EXPECT_NE(impressions[0].find("ad_platform=AdmobEx"), std::string::npos) << impressions[0];
        EXPECT_NE(impressions[0].find("ad_format=Interstitial_NU_V2"), std::string::npos);
    }
    std::vector<std::string> revenues;
    // The journal holds the records of several sinks and kinds, so only the attribution sink's
    // revenue entries are collected.
    for (const auto& record : analyticsjournal::AnalyticsJournal::ReadAll())
        if (record["sink"] == "attribution" && record["kind"] == "ad_revenue")
            revenues.push_back(record["name"].get<std::string>());
    EXPECT_EQ(revenues, GetParam().reported ? std::vector<std::string>{"admob_sdk"}
                                            : std::vector<std::string>{});
}

// The case name becomes the suffix of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, ImpressionModeTest,
                         ::testing::Values(ModeCase{"TestMode", true, false},
                                           ModeCase{"LiveUnits", false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(NewUserTest, TheResumeShowsTheAppOpenAdWhenItIsReady) {
    CloudConfig::SetnewUserV1(true);
    StartAds();
    Place();
    host.Advance(0.5);
    AdManager::currentSetting().focusInterstitialTime = 1;
    ForwardPause();
    engine::Application::SetPaused(true);
    // Three seconds away exceed the threshold of 1 s set above. Only the wall clock moves, as no
    // frames run while the app is paused.
    Skip(3);
    engine::Application::SetPaused(false);
    ASSERT_TRUE(AdShowing());
    EXPECT_EQ(adsim::AdScreen::Showing()->kind, AdKind::AppOpen);
    host.Advance(0.1);
    EXPECT_EQ(Events("nu_appopen_show").size(), 1u);
    host.Advance(2.5);
    EXPECT_FALSE(AdManager::inAdViewScene);
}

// Every new-user ad holds the screen from show to close and counts as the last ad: the resume
// its close causes brings no second ad, even when it outlasts the resume threshold.
TEST_F(NewUserTest, ANewUserAdHoldsTheScreenUntilItClosesAndBringsNoSecondAd) {
    struct Case {
        const char* name;
        bool v1;
        bool v2;
        bool atResume;  // the app-open ad of a return to the app, else a level end
    };
    // Each row names the one flag and the one trigger that bring up the ad in question.
    const Case cases[] = {
        {"V2 interstitial", false, true, false},
        {"V1 interstitial", true, false, false},
        {"V1 app-open ad", true, false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Restart();
        CloudConfig::SetnewUserV1(test.v1);
        CloudConfig::SetnewUserV2(test.v2);
        Sim(AdKind::Interstitial).duration = 8;
        Sim(AdKind::AppOpen).duration = 8;
        // The mediation ads are loaded too. Without them the missing second ad would prove
        // nothing, since there would be none to show.
        StartAdsAndLoad();
        Place();
        host.Advance(0.5);
        AdManager::currentSetting().focusInterstitialTime = 5;
        ForwardPause();
        if (test.atResume) {
            engine::Application::SetPaused(true);
            // Six seconds away pass the threshold of 5 s, so the return itself asks for the
            // app-open ad.
            Skip(6);
            engine::Application::SetPaused(false);
        } else {
            LevelEnd();
        }
        ASSERT_TRUE(AdShowing());
        EXPECT_TRUE(AdManager::inAdViewScene);
        // Counted while the first ad is showing, so any rise afterwards comes from the resume that
        // its close causes.
        const size_t chances = Events("interstitial_chance").size();
        host.Advance(8.5);  // longer than the resume threshold
        EXPECT_FALSE(AdShowing());
        EXPECT_FALSE(AdManager::inAdViewScene);
        EXPECT_EQ(Events("interstitial_chance").size(), chances) << "no resume ad was asked for";
        // The close started the cool-down: a start-of-game call right after is held.
        AdManager::ShowInterstitial("game_start", -1, false);
        host.Advance(0.1);
        EXPECT_FALSE(AdShowing());
    }
}

}  // namespace
}  // namespace ads_test
