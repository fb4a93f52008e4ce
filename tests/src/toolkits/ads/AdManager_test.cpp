/*
 * Drives the static ad manager through a simulated ad SDK and a clock that moves only when a test
 * advances it. A typical test sets the cloud settings, starts the ads, asks for an ad, advances
 * time and then compares the screen, the analytics events, the log and what the caller heard.
 * Settings such as fill, revenue and latency go in before the start, because the loads that follow
 * depend on them. AdManager, AppSettings and CloudConfig are shared static state, so a test writes
 * the values it relies on. Table-driven suites run one body over several cases, and the resume
 * suite adds pausing and resuming the app.
 */
#include "src/toolkits/ads/AdManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "sdk/ads/AdBannerView.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/ads/mediation/MediationSdk.h"
#include "src/data/CloudConfig.h"
#include "src/settings/AdSettingInfo.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "tests/src/toolkits/ads/support/AdsFixture.h"

namespace ads_test {
namespace {

using adsim::AdKind;
using Tile::CloudConfig;
using Vantor::Toolkits::AdsMediation;
using Vantor::Toolkits::AnalyticsHelper;
using Vantor::Toolkits::AppSettings;

// What a rewarded-video caller heard, in order.
struct Outcomes {
    // Keeps repeats and order, so comparing the whole vector catches a second call as well as a
    // wrong one.
    std::vector<RewardedResult> results;
    // The returned function holds a pointer to this object, so the object must outlive any call
    // the manager may still make.
    std::function<void(RewardedResult)> Receiver() {
        return [this](RewardedResult r) { results.push_back(r); };
    }
};

// Adds nothing to the fixture; it is the common base for the plain tests and the parameterised
// suites below.
class AdManagerTest : public AdsFixture {};

class NoChannelTest : public AdManagerTest, public ::testing::WithParamInterface<AdsMediation> {};

TEST_P(NoChannelTest, NothingShowsAndNothingIsLogged) {
    // The mediation is chosen before Initialize, so the start already runs with it.
    AppSettings::Instance().currentMediation = GetParam();
    AnalyticsHelper::Initialize();
    AdManager::Initialize();
    AdManager::DisplayBanner();
    // Eight seconds outlast the 4 s and 6 s load delays of the working channel, so a missing ad
    // here is not merely a late one.
    host.Advance(8);
    // Counted after the start, so lines written by the start itself do not matter and only the
    // show calls are judged.
    const size_t lines = host.log().Lines().size();
    Outcomes heard;
    EXPECT_FALSE(AdManager::ShowRewardedVideo("revive", heard.Receiver()));
    AdManager::ShowInterstitial("game_start", -1, false);
    AdManager::ShowInterstitial_LevelEnd("game_over");
    host.Advance(3);
    EXPECT_EQ(host.log().Lines().size(), lines);
    EXPECT_TRUE(heard.results.empty());
    EXPECT_FALSE(AdManager::IsInterstitialReady());
    EXPECT_FALSE(adsim::AdBannerView::IsShowing());
    EXPECT_FALSE(AdShowing());
}

INSTANTIATE_TEST_SUITE_P(OtherMediations, NoChannelTest,
                         ::testing::Values(AdsMediation::MINTADS, AdsMediation::GOOGLEADMOB,
                                           AdsMediation::TOPON));

// No setting is changed first: the checks read what the fixture leaves in place.
TEST_F(AdManagerTest, TheShippedSettingsChooseTheMediationChannelAndNoStartOfPlayAd) {
    EXPECT_EQ(AppSettings::Instance().currentMediation, AdsMediation::MAX_APPLOVIN);
    EXPECT_FALSE(CloudConfig::isLevelStart());
    AnalyticsHelper::Initialize();
    AdManager::Initialize();
    EXPECT_NE(AdManager::adChannel(), nullptr);
}

TEST_F(AdManagerTest, DisabledVideosSayItAndNeverCallBack) {
    StartAdsAndLoad();
    // Switched off only after the ads have loaded, so the refusal comes from the flag and not from
    // a missing video.
    AdManager::currentSetting().enableRewardVideo = false;
    Outcomes heard;
    EXPECT_FALSE(AdManager::ShowRewardedVideo("get_prop", heard.Receiver()));
    EXPECT_TRUE(host.log().Contains(engine::LogLevel::Info, "RewardVideo Not Enable"));
    // A callback could also come late, so time passes before the list is checked for being empty.
    host.Advance(3);
    EXPECT_TRUE(heard.results.empty());
    EXPECT_FALSE(AdShowing());
}

// New-user protection at a level end: first run, play count against isSafeLevel 3, seconds
// into the run against isSafeTime 600; -1 is never protected.
struct ProtectionCase {
    const char* name;
    bool firstRun;
    // The limit itself is free: 2 is protected, 3 is not.
    int playCount;
    // Skipped after the ads have loaded, so the real time into the run is at least this much, and
    // 600 lands at or past the limit.
    double secondsIntoRun;
    bool levelEnd;  // false: a call with protection value -1
    bool isProtected;
};

class ProtectionTest : public AdManagerTest,
                       public ::testing::WithParamInterface<ProtectionCase> {};

TEST_P(ProtectionTest, GatesTheLevelEndInterstitial) {
    const ProtectionCase& c = GetParam();
    // The first Initialize uses up the first run and Restart begins another. This has to happen
    // before the ads start, since the start below belongs to the run under test.
    if (!c.firstRun) {
        AnalyticsHelper::Initialize();
        Restart();
        Skip(3600);
    }
    StartAdsAndLoad();
    // The gate depends on this flag, so a wrong setup stops the case here instead of giving a
    // misleading result further down.
    ASSERT_EQ(AnalyticsHelper::isFirstLogin(), c.firstRun);
    AnalyticsHelper::allPlayCount = c.playCount;
    Skip(c.secondsIntoRun);
    if (c.levelEnd)
        AdManager::ShowInterstitial_LevelEnd("game_over");
    else
        AdManager::ShowInterstitial("game_start", -1, false);
    EXPECT_EQ(host.log().Contains("Interstitial In Protection"), c.isProtected);
    EXPECT_EQ(AdShowing(), !c.isProtected);
    // The daily number counts ads that opened, so a request held back by protection leaves it at
    // 0.
    EXPECT_EQ(AdManager::interstitialTodayNum().value(), c.isProtected ? 0 : 1);
    // A protected level end is not counted towards the frequency.
    if (c.isProtected) {
        EXPECT_EQ(AdManager::interstitialChance, 0);
    }
}

// PlayCount2 meets all three conditions: first run, 2 below 3, 100 s below 600 s. The next three
// each break one of them: the count rises to 3, the time to 600, or the run is no longer the
// first. ValueMinusOne has 0 plays after 10 s and would be protected by its numbers, but the call
// passes -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProtectionTest,
    ::testing::Values(ProtectionCase{"PlayCount2", true, 2, 100, true, true},
                      ProtectionCase{"PlayCount3", true, 3, 100, true, false},
                      ProtectionCase{"AfterSafeTime", true, 2, 600, true, false},
                      ProtectionCase{"NotFirstRun", false, 0, 100, true, false},
                      ProtectionCase{"ValueMinusOne", true, 0, 10, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

// With frequency 1 the due level end overrides the cool-down. The second one comes about 5 s after
// the first ad closed, far inside the 30 s, and must still show.
TEST_F(AdManagerTest, EveryLevelEndShowsWithFrequencyOneEvenInsideTheCoolDown) {
    CloudConfig::SetisLevel(1);
    CloudConfig::SetisCdTime(30);
    StartAdsAndLoad();
    // Ten plays lie above the safe level of 3, so new-user protection cannot be the reason for any
    // result here. Later tests set it for the same purpose.
    AnalyticsHelper::allPlayCount = 10;
    for (int end = 1; end <= 2; ++end) {
        AdManager::ShowInterstitial_LevelEnd("game_over");
        ASSERT_TRUE(AdShowing()) << "level end " << end;
        host.Advance(2.3);  // watched and closed; the next one loads in 0.2 s
        EXPECT_FALSE(AdShowing());
        host.Advance(5);
    }
    EXPECT_EQ(AdManager::interstitialTodayNum().value(), 2);
    // The count is written through to the preferences as well as held in memory.
    EXPECT_EQ(engine::Preferences::GetInt("interstitialTodayNum"), 2);
}

// Same settings as the test before, but the second request is not a level end, so frequency 1 does
// not help it and the 30 s cool-down decides.
TEST_F(AdManagerTest, ACallOutsideALevelEndWaitsForTheCoolDown) {
    CloudConfig::SetisLevel(1);
    CloudConfig::SetisCdTime(30);
    StartAdsAndLoad();
    AnalyticsHelper::allPlayCount = 10;
    AdManager::ShowInterstitial_LevelEnd("game_over");
    host.Advance(2.3);
    ASSERT_FALSE(AdShowing());
    host.Advance(5);
    AdManager::ShowInterstitial("game_start", -1, false);
    EXPECT_FALSE(AdShowing());
    // The event is recorded although no ad opened: it marks a request that reached the cool-down
    // check, not a display.
    EXPECT_EQ(Events("interstitial_chance").back(), "interstitial_chance | scene=game_start");
    Skip(26);  // 31 s after the close
    AdManager::ShowInterstitial("game_start", -1, false);
    EXPECT_TRUE(AdShowing());
}

// The count climbs 1, 2, 3 with the level ends. The first two stay below the frequency and are
// held by the cool-down, the third reaches it and shows, and the opened ad sets the count back to
// 0.
TEST_F(AdManagerTest, WithFrequencyThreeTheThirdLevelEndInsideTheCoolDownShows) {
    CloudConfig::SetisLevel(3);
    CloudConfig::SetisCdTime(30);
    StartAdsAndLoad();
    AnalyticsHelper::allPlayCount = 10;
    // An ad right away, so the next level ends fall inside its cool-down.
    AdManager::ShowInterstitial("game_start", -1, false);
    host.Advance(2.3);
    ASSERT_FALSE(AdShowing());
    // Gives the next interstitial time to load, so the two refusals below are not caused by an
    // empty slot.
    host.Advance(1);
    for (int end = 1; end <= 2; ++end) {
        AdManager::ShowInterstitial_LevelEnd("game_over");
        EXPECT_FALSE(AdShowing()) << "level end " << end;
    }
    EXPECT_EQ(AdManager::interstitialChance, 2);
    AdManager::ShowInterstitial_LevelEnd("game_over");
    EXPECT_TRUE(AdShowing());
    EXPECT_EQ(AdManager::interstitialChance, 0);
}

// A due ad that cannot open is not forgotten. Three level ends with nothing loaded leave the count
// at 3 instead of resetting it, so the fourth, which finds an interstitial, shows it and only then
// returns the count to 0.
TEST_F(AdManagerTest, TheFourthLevelEndTriesAgainAfterAMiss) {
    CloudConfig::SetisLevel(3);
    StartAds();  // nothing loaded yet
    AnalyticsHelper::allPlayCount = 10;
    // Stamps a last ad by hand, so the level ends start inside a cool-down without an ad having
    // been shown.
    AdManager::lastADTime = Vantor::Toolkits::AnalyticsClock::Now();
    for (int end = 1; end <= 3; ++end) AdManager::ShowInterstitial_LevelEnd("game_over");
    EXPECT_FALSE(AdShowing());
    EXPECT_EQ(AdManager::interstitialChance, 3);
    // Long enough for the interstitial, whose load begins 4 s after the start and takes 0.2 s.
    host.Advance(6.5);
    AdManager::ShowInterstitial_LevelEnd("game_over");
    EXPECT_TRUE(AdShowing());
    EXPECT_EQ(AdManager::interstitialChance, 0);
}

// Frequency 0 ends the request before the chance event is recorded, unlike a cool-down refusal,
// which still leaves one.
TEST_F(AdManagerTest, FrequencyZeroNeverAsksAtLevelEnds) {
    CloudConfig::SetisLevel(0);
    StartAdsAndLoad();
    AnalyticsHelper::allPlayCount = 10;
    AdManager::ShowInterstitial_LevelEnd("game_over");
    EXPECT_TRUE(Events("interstitial_chance").empty());
    EXPECT_FALSE(AdShowing());
}

TEST_F(AdManagerTest, AnInterstitialStandsInForAMissingVideoAndRewardsOnClose) {
    // No rewarded load can succeed, so the interstitial is the only ad available when the video is
    // asked for.
    Sim(AdKind::Rewarded).fill = 0;
    StartAdsAndLoad();
    ASSERT_TRUE(AdManager::IsInterstitialReady());
    Outcomes heard;
    EXPECT_TRUE(AdManager::ShowRewardedVideo("revive", heard.Receiver()));
    ASSERT_TRUE(AdShowing());
    EXPECT_EQ(adsim::AdScreen::Showing()->kind, AdKind::Interstitial);
    host.Advance(2.3);
    EXPECT_EQ(heard.results, std::vector<RewardedResult>{RewardedResult::Rewarded});
}

struct RevenueCase {
    const char* name;
    // Decides whether closing the interstitial counts as having earned the video's reward.
    bool replaceReward;
    AdKind shown;
    // An empty list means the callback is never called, which differs from hearing Closed or
    // Failed.
    std::vector<RewardedResult> heard;
};

class RevenueFirstTest : public AdManagerTest, public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(RevenueFirstTest, TheRicherInterstitialTakesTheVideosPlace) {
    const RevenueCase& c = GetParam();
    CloudConfig::SetisRevenueFirst(true);
    CloudConfig::SetisReplaceReward(c.replaceReward);
    // 0.05 against 0.01 makes the interstitial the richer ad whichever number of a pair is used.
    // Both kinds are left loadable, so revenue decides and not availability.
    Sim(AdKind::Interstitial).revenue = {0.05, 0.05};
    Sim(AdKind::Rewarded).revenue = {0.01, 0.01};
    StartAdsAndLoad();
    Outcomes heard;
    // True is expected in both cases, even where the caller then hears nothing, so the return
    // value says that the request was taken up and does not promise a callback.
    ASSERT_TRUE(AdManager::ShowRewardedVideo("get_prop", heard.Receiver()));
    ASSERT_TRUE(AdShowing());
    EXPECT_EQ(adsim::AdScreen::Showing()->kind, c.shown);
    host.Advance(2.3);
    EXPECT_FALSE(AdShowing());
    EXPECT_EQ(heard.results, c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RevenueFirstTest,
    ::testing::Values(
        RevenueCase{"ReplaceReward", true, AdKind::Interstitial, {RewardedResult::Rewarded}},
        RevenueCase{"NoReplaceReward", false, AdKind::Interstitial, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// A rewarded video's outcome by how the viewer treats it: a reward before the close clears the
// callback, so the close is not passed on.
struct WatchCase {
    const char* name;
    adsim::Watch watch;
    std::vector<RewardedResult> heard;
};

class RewardOutcomeTest : public AdManagerTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(RewardOutcomeTest, TheCallerHearsOnce) {
    Sim(AdKind::Rewarded).watch = GetParam().watch;
    StartAdsAndLoad();
    Outcomes heard;
    ASSERT_TRUE(AdManager::ShowRewardedVideo("revive", heard.Receiver()));
    // Set while the ad is on screen; the check after the advance shows that reward, early close
    // and failure each end with it cleared.
    EXPECT_TRUE(AdManager::inAdViewScene);
    host.Advance(2.5);
    EXPECT_EQ(heard.results, GetParam().heard);
    EXPECT_FALSE(AdManager::inAdViewScene);
    EXPECT_FALSE(AdShowing());
}

INSTANTIATE_TEST_SUITE_P(
    Watch, RewardOutcomeTest,
    ::testing::Values(WatchCase{"Full", adsim::Watch::Full, {RewardedResult::Rewarded}},
                      WatchCase{"CloseEarly", adsim::Watch::CloseEarly, {RewardedResult::Closed}},
                      WatchCase{"Fail", adsim::Watch::Fail, {RewardedResult::Failed}}),
    [](const auto& test) { return std::string(test.param.name); });

// The channels' outcome entry points, called in the order a channel may report them.
struct EntryCase {
    const char* name;
    // Plain function pointers are enough because the entry points are static; they are called in
    // list order.
    std::vector<void (*)()> calls;
    bool replaceReward;
    std::vector<RewardedResult> heard;
    // False means the cool-down is not started by this outcome.
    bool stampsLastAdTime;
};

class OutcomeEntryTest : public AdManagerTest, public ::testing::WithParamInterface<EntryCase> {};

// Puts the manager by hand into the state a running video leaves, callback stored and scene flag
// set, so the entry points can be tried without any channel or loaded ad.
TEST_P(OutcomeEntryTest, ReachTheCallerAsTheTableSays) {
    const EntryCase& c = GetParam();
    CloudConfig::SetisReplaceReward(c.replaceReward);
    Outcomes heard;
    AdManager::rewardCallBack = heard.Receiver();
    AdManager::inAdViewScene = true;
    const auto before = AdManager::lastADTime;
    // Moves the clock away from the saved time. Without it a fresh stamp could equal the old value
    // and the comparison below would miss it.
    Skip(100);
    for (auto call : c.calls) call();
    EXPECT_EQ(heard.results, c.heard);
    EXPECT_FALSE(AdManager::inAdViewScene);
    EXPECT_EQ(AdManager::lastADTime != before, c.stampsLastAdTime);
}

// The order of the two events matters. A reward uses up the callback, so a close after it is
// silent, while a close leaves the callback in place, so a late reward still arrives and the
// caller hears Closed, then Rewarded. The two failed shows do not stamp the last ad time, since no
// ad was seen.
INSTANTIATE_TEST_SUITE_P(Cases, OutcomeEntryTest,
                         ::testing::Values(EntryCase{"RewardThenClose",
                                                     {&AdManager::RewardedVideoRewardedEvent,
                                                      &AdManager::RewardedVideoClosedEvent},
                                                     true,
                                                     {RewardedResult::Rewarded},
                                                     true},
                                           EntryCase{
                                               "CloseThenReward",
                                               {&AdManager::RewardedVideoClosedEvent,
                                                &AdManager::RewardedVideoRewardedEvent},
                                               true,
                                               {RewardedResult::Closed, RewardedResult::Rewarded},
                                               true},
                                           EntryCase{"ShowFailed",
                                                     {&AdManager::RewardedVideoShowFailedEvent},
                                                     true,
                                                     {RewardedResult::Failed},
                                                     false},
                                           EntryCase{"InterstitialClosedReplaces",
                                                     {&AdManager::InterstitialAdClosedEvent},
                                                     true,
                                                     {RewardedResult::Rewarded},
                                                     true},
                                           EntryCase{"InterstitialClosedWithoutReplace",
                                                     {&AdManager::InterstitialAdClosedEvent},
                                                     false,
                                                     {},
                                                     true},
                                           // A stand-in for a video that cannot open.
                                           EntryCase{"InterstitialShowFailed",
                                                     {&AdManager::InterstitialAdShowFailedEvent},
                                                     true,
                                                     {RewardedResult::Failed},
                                                     false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AdManagerTest, AVideoRequestedWhileAnAdShowsIsRefusedAndTheAdStays) {
    StartAdsAndLoad();
    AdManager::ShowInterstitial("game_start", -1, false);
    ASSERT_TRUE(AdShowing());
    // A second interstitial is not even asked for.
    const size_t chances = Events("interstitial_chance").size();
    AdManager::ShowInterstitial("get_prop_is", -1, false);
    EXPECT_EQ(Events("interstitial_chance").size(), chances);
    Outcomes heard;
    // The call returns true although an ad is already up; the refusal reaches the caller through
    // the callback, as Failed.
    EXPECT_TRUE(AdManager::ShowRewardedVideo("get_prop", heard.Receiver()));
    host.Advance(0.1);
    EXPECT_EQ(heard.results, std::vector<RewardedResult>{RewardedResult::Failed});
    ASSERT_TRUE(AdShowing());
    // The placement proves that the ad on screen is still the first one and was not replaced.
    EXPECT_EQ(adsim::AdScreen::Showing()->placement, "game_start");
    EXPECT_FALSE(Events("rewardvideo_show_failed").empty());
}

class ResumeAdTest : public AdManagerTest {
protected:
    // Each resume test begins with loaded ads and a threshold of 1 s, so an absence is the only
    // thing left to vary. The play count rules out new-user protection.
    void SetUp() override {
        StartAdsAndLoad();
        AdManager::currentSetting().focusInterstitialTime = 1;
        AnalyticsHelper::allPlayCount = 10;
        ForwardPause();
    }
    // The clock moves while the app is paused, so the resume at the end sees an absence of this
    // length.
    void AwayFor(double seconds) {
        engine::Application::SetPaused(true);
        Skip(seconds);
        engine::Application::SetPaused(false);
    }
    // Counts requests for the resume ad, whether or not one opened, so a wrong request is noticed
    // even when something else blocks the ad.
    size_t FocusChances() { return Events("interstitial_chance | scene=AppFocusAd").size(); }
};

// With the threshold at 1 s, 0.5 s away asks for nothing and 2 s away asks once.
TEST_F(ResumeAdTest, AShortAbsenceShowsNothingALongerOneAsksForTheResumeAd) {
    AwayFor(0.5);
    EXPECT_EQ(FocusChances(), 0u);
    EXPECT_FALSE(AdShowing());
    AwayFor(2);
    EXPECT_EQ(FocusChances(), 1u);
    EXPECT_TRUE(AdShowing());
    EXPECT_EQ(adsim::AdScreen::Showing()->placement, "AppFocusAd");
}

TEST_F(ResumeAdTest, TheReturnFromAShareSheetIsSkippedOnce) {
    // Works as a number of returns to ignore: the first return takes it from 1 to 0 without a
    // request, and the second is treated normally.
    AdManager::focusAdIgoneNum = 1;
    AwayFor(5);
    EXPECT_EQ(FocusChances(), 0u);
    EXPECT_EQ(AdManager::focusAdIgoneNum, 0);
    AwayFor(5);
    EXPECT_EQ(FocusChances(), 1u);
}

// An open ad pauses the app and its close resumes it. That pause lasts longer than 1 s and looks
// like a real absence, so the manager has to recognise it as the ad's own.
TEST_F(ResumeAdTest, ClosingAnAdResumesTheAppWithoutASecondAd) {
    AdManager::ShowInterstitial("game_over", -1, false);
    ASSERT_TRUE(AdShowing());
    EXPECT_TRUE(engine::Application::IsPaused());
    host.Advance(2.3);  // longer than the resume threshold
    EXPECT_FALSE(engine::Application::IsPaused());
    EXPECT_FALSE(AdShowing());
    EXPECT_EQ(FocusChances(), 0u);
    // A second ad might also open a little later, so the screen is checked again.
    host.Advance(1);
    EXPECT_FALSE(AdShowing());
}

// The reward arrives while the video is still on screen; with no cool-down at all the resume
// its close causes must still not bring an interstitial.
TEST_F(ResumeAdTest, ClosingARewardedVideoBringsNoSecondAdEvenWithoutACoolDown) {
    // With a cool-down in force, a wrong resume ad would be held back anyway and the test would
    // prove nothing.
    CloudConfig::SetisCdTime(0);
    Sim(AdKind::Rewarded).watch = adsim::Watch::Manual;  // the viewer closes it later
    Outcomes heard;
    ASSERT_TRUE(AdManager::ShowRewardedVideo("revive", heard.Receiver()));
    host.Advance(3);
    EXPECT_EQ(heard.results, std::vector<RewardedResult>{RewardedResult::Rewarded});
    ASSERT_TRUE(AdShowing());
    // The reward alone must not clear the flag: the resume that follows the close still has to be
    // known as the video's.
    EXPECT_TRUE(AdManager::inAdViewScene) << "the video is still on screen";
    adsim::AdScreen::Close();
    host.Advance(0.1);
    EXPECT_FALSE(AdShowing());
    EXPECT_FALSE(AdManager::inAdViewScene);
    EXPECT_EQ(FocusChances(), 0u);
    host.Advance(1);
    EXPECT_FALSE(AdShowing());
    // A real absence afterwards asks again.
    AwayFor(2);
    EXPECT_EQ(FocusChances(), 1u);
}

// Some SDKs report the close before the app's resume: the close time tells the resume apart.
TEST_F(ResumeAdTest, AnAdClosedWhileTheAppWasAwayHoldsTheResumeAd) {
    engine::Application::SetPaused(true);
    Skip(3);
    // Called between pause and resume, which is why AwayFor is not used. The 3 s absence is over
    // the threshold, so only this close can hold the ad back.
    AdManager::InterstitialAdClosedEvent();
    engine::Application::SetPaused(false);
    EXPECT_EQ(FocusChances(), 0u);
    EXPECT_FALSE(AdShowing());
}

// Asking for a banner before the SDK runs is remembered: the scene flag is set at once and the
// banner appears when its load completes.
TEST_F(AdManagerTest, ABannerScreenBeforeTheSdkIsReadyGetsTheBannerOnceLoaded) {
    std::vector<int> heights;
    // Declared after the vector its lambda refers to, so it is destroyed first and disconnects
    // while the vector still exists.
    engine::ScopedConnection c403 =
        AdManager::onBannerDisplay.Connect([&](int h) { heights.push_back(h); });
    AdManager::DisplayBanner();
    EXPECT_TRUE(AdManager::inBannerScene());
    EXPECT_FALSE(adsim::AdBannerView::IsShowing());
    StartAds();
    host.Advance(0.5);
    EXPECT_TRUE(adsim::AdBannerView::IsShowing());
    EXPECT_TRUE(AdManager::isBannerShowing());
    EXPECT_EQ(heights, std::vector<int>{168});
    // One creative on screen, one paid impression, counted as shown on this banner screen.
    EXPECT_EQ(Events("ad_impression").size(), 1u);
    EXPECT_EQ(Events("banner_show").size(), 1u);
    int hides = 0;
    engine::ScopedConnection c416 = AdManager::onBannerHide.Connect([&] { ++hides; });
    AdManager::HideBanner();
    EXPECT_FALSE(adsim::AdBannerView::IsShowing());
    EXPECT_EQ(hides, 1);
    // No time passes before the check: the banner already loaded is shown again without waiting
    // for a new load.
    AdManager::DisplayBanner();
    EXPECT_TRUE(adsim::AdBannerView::IsShowing());
}

// The first load is in by 0.5 s, and another 30.5 s carries the shown banner past one refresh.
// Once hidden, 61 s is more than two refresh periods, yet the number of loads stays at 2.
TEST_F(AdManagerTest, TheShownBannerReloadsOnItsTimerAndAHiddenOneDoesNot) {
    Sim(AdKind::Banner).refresh = 30;
    AdManager::DisplayBanner();
    StartAds();
    host.Advance(0.5);
    ASSERT_EQ(Events("ad_impression").size(), 1u);
    host.Advance(30.5);
    EXPECT_EQ(Events("ad_impression").size(), 2u);
    EXPECT_EQ(Events("banner_loaded").size(), 2u);
    AdManager::HideBanner();
    host.Advance(61);
    EXPECT_EQ(Events("banner_loaded").size(), 2u);
}

TEST_F(AdManagerTest, AFailedBannerLoadRetriesAfterTheReloadTime) {
    Sim(AdKind::Banner).fill = 0;
    CloudConfig::SetbannerReloadTime(30);
    AdManager::DisplayBanner();
    StartAds();
    host.Advance(0.5);
    // Counts the load calls made to the SDK, answered or not; each comparison adds 0 or 1.
    auto loads = [] {
        int n = 0;
        for (const auto& call : mediation::Sdk::requests().bannerCalls) n += call == "load";
        return n;
    };
    EXPECT_EQ(loads(), 1);
    // Changed before the retry is due, so the second load succeeds and its banner can be seen.
    Sim(AdKind::Banner).fill = 1;
    // Brackets the 30 s wait: no second load at 29.5 s after the start, one by 31 s.
    host.Advance(29);
    EXPECT_EQ(loads(), 1);
    host.Advance(1.5);
    EXPECT_EQ(loads(), 2);
    EXPECT_TRUE(adsim::AdBannerView::IsShowing());
}

TEST_F(AdManagerTest, ABannerLoadWithoutAnswerTimesOutAndRetriesAtOnce) {
    // An hour of latency means that no answer, good or bad, arrives during the test.
    Sim(AdKind::Banner).latency = {3600, 3600};
    CloudConfig::SetbannerReloadTime(10);
    AdManager::DisplayBanner();
    StartAds();
    // 660 steps make eleven seconds at 60 steps a second, just past the 10 s reload time. The loop
    // calls OnUpdate itself after each step, which the tests driven by Advance do not do.
    for (int frame = 0; frame < 60 * 11; ++frame) {
        host.Step();
        AdManager::OnUpdate();
    }
    int loads = 0;
    for (const auto& call : mediation::Sdk::requests().bannerCalls) loads += call == "load";
    // The first load and the retry. A retry that waited another 10 s after the timeout would leave
    // this at 1.
    EXPECT_EQ(loads, 2);
    // The retry is unanswered too, so the manager is waiting again.
    EXPECT_TRUE(AdManager::waitingBannerLoad);
}

TEST_F(AdManagerTest, TheDailyCountStartsOverOnTheFirstRunOfADay) {
    // A leftover count from earlier, which the first start has to discard.
    engine::Preferences::SetInt("interstitialTodayNum", 4);
    StartAds();
    // The first run ever is also the first of its day.
    EXPECT_EQ(AdManager::interstitialTodayNum().value(), 0);
    // A restart on the same day must keep this 2, so the reset depends on the day and not on the
    // start.
    AdManager::interstitialTodayNum().SetVal(2);
    Restart();
    StartAds();
    EXPECT_EQ(AdManager::interstitialTodayNum().value(), 2);
    Restart();
    // A full day guarantees another date whatever the time of day, and it passes before the start
    // because that is where the count is reset.
    Skip(24 * 3600);
    StartAds();
    EXPECT_EQ(AdManager::interstitialTodayNum().value(), 0);
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

// The SDK's start is reported once, and the loads it starts wait for their delays: the
// interstitial 4 s after the start, the video 6 s (each load takes 0.2 s here).
TEST_F(AdManagerTest, TheSdkStartIsReportedOnceAndTheLoadsWaitForTheirDelays) {
    StartAds();
    EXPECT_EQ(Events("adsdk_init_completed").size(), 1u);
    // Seconds after the start: at 3.7 the interstitial load has not begun, at 4.3 it is complete
    // (4 + 0.2), and at 6.3 the video is too (6 + 0.2).
    host.Advance(3.7);
    EXPECT_FALSE(AdManager::IsInterstitialReady());
    host.Advance(0.6);
    EXPECT_TRUE(AdManager::IsInterstitialReady());
    EXPECT_FALSE(AdManager::IsRewardedVideoReady(false));
    host.Advance(2.0);
    EXPECT_TRUE(AdManager::IsRewardedVideoReady(false));
    EXPECT_EQ(Events("adsdk_init_completed").size(), 1u);
}

// Calls that are not level ends never count towards the level frequency.
TEST_F(AdManagerTest, CallsThatAreNotLevelEndsLeaveTheFrequencyAlone) {
    CloudConfig::SetisLevel(1);
    CloudConfig::SetisCdTime(600);
    StartAdsAndLoad();
    AnalyticsHelper::allPlayCount = 10;
    // A level end shows and starts the cool-down; then every second level end may show.
    AdManager::ShowInterstitial_LevelEnd("game_over");
    host.Advance(2.3);
    ASSERT_FALSE(AdShowing());
    host.Advance(5);
    // Raised only after the first ad has opened with frequency 1, so the counting that follows
    // starts from 0 inside a running cool-down.
    CloudConfig::SetisLevel(2);
    // Three calls would pass the frequency of 2 if they were counted, and the first level end
    // below would then show.
    for (int call = 0; call < 3; ++call) AdManager::ShowInterstitial("game_start", -1, false);
    EXPECT_EQ(AdManager::interstitialChance, 0);
    EXPECT_FALSE(AdShowing()) << "inside the cool-down";
    AdManager::ShowInterstitial_LevelEnd("game_over");
    EXPECT_FALSE(AdShowing()) << "the first level end of two";
    AdManager::ShowInterstitial_LevelEnd("game_over");
    EXPECT_TRUE(AdShowing()) << "the second level end";
}

// A call that is not a level end but names a protection value is held back for a new player
// as a level end is: below isSafeLevel (3), inside isSafeTime of the first run.
TEST_F(AdManagerTest, AProtectionValueGatesACallThatIsNotALevelEnd) {
    // Without a cool-down, protection is the only thing that can separate the two calls.
    CloudConfig::SetisCdTime(0);
    StartAdsAndLoad();
    ASSERT_TRUE(AnalyticsHelper::isFirstLogin());
    // The passed value is compared with the safe level: 2 is below 3 and is held back, while 3 in
    // the next call is not below it and shows. Nothing else changes between the calls.
    AdManager::ShowInterstitial("resume", 2, false);
    EXPECT_TRUE(host.log().Contains("Interstitial In Protection"));
    EXPECT_FALSE(AdShowing());
    AdManager::ShowInterstitial("resume", 3, false);
    EXPECT_TRUE(AdShowing());
}

}  // namespace
}  // namespace ads_test
