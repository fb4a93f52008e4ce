/*
 * Drives the ad channel against a simulated SDK whose answers arrive only as the test advances the
 * host's clock. One group of tests starts the ads through the fixture and works on the channel
 * AdManager holds; the other builds a channel of its own from a chosen config. Results are read
 * back from the analytics events, the host's log, the ad screen and the SDK's recorded requests.
 * Preferences, consent and settings have to be in place before the start, because the channel
 * reads them as it comes up. Events and log lines pile up during a test, so several checks compare
 * against a count taken just before the step.
 */
#include "src/toolkits/ads/AdChannel.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/ads/mediation/MediationSdk.h"
#include "sdk/analyticsjournal/AnalyticsJournal.h"
#include "sdk/appservices/analytics/Crashlytics.h"
#include "src/settings/AdSettingInfo.h"
#include "src/settings/AppSettings.h"
#include "src/toolkits/ads/max/AdChannel_Max.h"
#include "src/toolkits/analytics/AnalyticsHelper.h"
#include "src/toolkits/analytics/FirebaseAnalytics.h"
#include "tests/src/toolkits/ads/support/AdsFixture.h"

namespace ads_test {
namespace {

using adsim::AdKind;
using Vantor::Toolkits::AdChannel;
using Vantor::Toolkits::AdChannel_Max;
using Vantor::Toolkits::AdConfig_Max;
using Vantor::Toolkits::AnalyticsHelper;
using Vantor::Toolkits::AppSettings;

class ChannelTest : public AdsFixture {
protected:
    AdChannel* Channel() { return AdManager::adChannel(); }
    // Log lines of the channel that contain the fragment, in order.
    std::vector<std::string> Lines(std::string_view fragment) {
        // The texts are copied, so a result stays as it was while the channel goes on logging.
        std::vector<std::string> out;
        for (const auto& line : host.log().Lines())
            if (line.text.find(fragment) != std::string::npos) out.push_back(line.text);
        return out;
    }
};

// One impression's revenue, and whether it should reach analytics and the lifetime total; when it
// should not, the crash log must hold it instead.
struct RevenueCase {
    double revenue;
    bool reported;
};

class ImpressionTest : public ChannelTest, public ::testing::WithParamInterface<RevenueCase> {};

// The limit is inclusive: 10.0 is still sent and added to the total, while 10.01 sends no event,
// leaves the total at 0 and leaves an ErrorRevenue line.
TEST_P(ImpressionTest, RevenueAboveTenIsOnlyWrittenToTheCrashLog) {
    StartAds();
    Vantor::Toolkits::FirebaseAnalytics::Initialize();
    Channel()->ImpressionSuccess("Northpeak Media", "sim-unit", "INTER", GetParam().revenue, "USD");
    int impressions = 0;
    // Only records of this one sink count, so the same event written to the journal for another
    // sink does not disturb the expected 1 or 0.
    for (const auto& record : analyticsjournal::AnalyticsJournal::ReadAll())
        impressions += record["sink"] == "appservices" && record["name"] == "ad_impression";
    EXPECT_EQ(impressions, GetParam().reported ? 1 : 0);
    EXPECT_DOUBLE_EQ(AnalyticsHelper::lifetimeRevenue(),
                     GetParam().reported ? GetParam().revenue : 0);
    // If no crash log was written, the stream yields an empty text and the search below finds
    // nothing, which is just what the reported case expects.
    std::ifstream crash(appservices::Crashlytics::FilePath());
    std::stringstream text;
    text << crash.rdbuf();
    // The expected text spells out 10.01, so another unreported amount in the case list would need
    // its own text here.
    EXPECT_EQ(text.str().find("ErrorRevenue. USD=10.01 Network:Northpeak Media Unit:sim-unit "
                              "Type:INTER") != std::string::npos,
              !GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(Revenue, ImpressionTest,
                         ::testing::Values(RevenueCase{10.0, true}, RevenueCase{10.01, false}));

// Every banner impression raises ad_impression, but banner_show follows only while the banner is
// displayed; the second pass hides it and expects the impression alone.
TEST_F(ChannelTest, ABannerImpressionCountsAsShownOnlyOnABannerScreen) {
    StartAds();
    for (bool bannerScreen : {true, false}) {
        if (bannerScreen)
            AdManager::DisplayBanner();
        else
            AdManager::HideBanner();
        // Counted after the banner is switched on or off, so events raised by the switch itself
        // are not taken for those of the impression.
        const size_t impressions = Events("ad_impression").size();
        const size_t shows = Events("banner_show").size();
        Channel()->ImpressionSuccess("Lumen Exchange", "sim-banner", "BANNER", 0.0005, "USD");
        EXPECT_EQ(Events("ad_impression").size(), impressions + 1);
        EXPECT_EQ(Events("banner_show").size(), shows + (bannerScreen ? 1 : 0)) << bannerScreen;
    }
}

TEST_F(ChannelTest, ATapOnAShownInterstitialCarriesItsScene) {
    StartAdsAndLoad();
    // The click handler writes here by reference, so the vector is declared before the connection
    // and outlives it.
    std::vector<std::string> clicks;
    engine::ScopedConnection c88 = AdManager::onInterstitialAdClick.Connect(
        [&](const std::string& s) { clicks.push_back(s); });
    AnalyticsHelper::allPlayCount = 10;
    AdManager::ShowInterstitial_LevelEnd("game_over");
    // The show event and the button to tap are there only once the clock has moved on; the tap
    // below needs its own step for the same reason.
    host.Advance(0.1);
    EXPECT_EQ(Events("interstitial_show"),
              std::vector<std::string>{"interstitial_show | scene=game_over"});
    host.TapObject(adsim::AdScreen::kActionButton);
    host.Advance(0.1);
    EXPECT_EQ(Events("interstitial_tap").size(), 1u);
    EXPECT_EQ(clicks, std::vector<std::string>{"game_over"});
}

TEST_F(ChannelTest, TheNewUserCountersAreReadOnceAndStored) {
    // Written before the start because the first read is kept: the 9 stored later does not change
    // the 4 the channel returns.
    engine::Preferences::SetInt("nu_i_ad_cnt", 4);
    StartAds();
    EXPECT_EQ(Channel()->nuInterstitialAdCount(), 4);
    engine::Preferences::SetInt("nu_i_ad_cnt", 9);
    EXPECT_EQ(Channel()->nuInterstitialAdCount(), 4);  // cached
    Channel()->SetnuRewardAdCount(2);
    // Dropping the preferences' in-memory state makes the next read come from storage, so the 2
    // shows that the setter saved it.
    engine::Preferences::ResetStatics();
    EXPECT_EQ(engine::Preferences::GetInt("nu_r_ad_cnt"), 2);
}

// The delay is 2 to the power of the failures in a row, capped at 64 s: 1 gives 2, 6 gives 64, and
// 9 gives 64 as well, not 512.
TEST_F(ChannelTest, FailedLoadsRetryAfterGrowingDelaysAndASuccessStartsOver) {
    EXPECT_EQ(AdChannel_Max::ReloadDelay(1), 2);
    EXPECT_EQ(AdChannel_Max::ReloadDelay(6), 64);
    EXPECT_EQ(AdChannel_Max::ReloadDelay(9), 64);
    Sim(AdKind::Interstitial).fill = 0;
    StartAds();  // the SDK is up at 0.1 s; the first load at 4.1 s fails at 4.3 s
    const auto failures = [&] { return Events("interstitial_load_failed").size(); };
    host.Advance(4.3);
    EXPECT_EQ(failures(), 1u);
    host.Advance(2.1);  // retry at 6.3 s, failed at 6.5 s
    EXPECT_EQ(failures(), 2u);
    // A load takes 0.2 s to fail, so the failure at 6.5 s plus the 4 s wait puts the third one at
    // 10.7 s; the clock stops just short of it.
    host.Advance(3.9);  // the next after 4 s: not yet
    EXPECT_EQ(failures(), 2u);
    host.Advance(0.4);
    EXPECT_EQ(failures(), 3u);
    host.Advance(7.8);  // and after 8 s
    EXPECT_EQ(failures(), 3u);
    // The third failure at 10.7 s puts the next load at 18.7 s. The fill is switched on ahead of
    // it, and its answer at 18.9 s falls within the 0.5 s below.
    Sim(AdKind::Interstitial).fill = 1;
    host.Advance(0.5);
    ASSERT_TRUE(AdManager::IsInterstitialReady());
    // Shown and closed, the reload fails: back to 2 s.
    Sim(AdKind::Interstitial).fill = 0;
    AdManager::ShowInterstitial("game_start", -1, false);
    // Long enough for the ad to be shown and closed and for the reload after it to fail and log
    // its delay.
    host.Advance(2.5);
    std::vector<std::string> delays;
    for (const auto& line : Lines("ReLoad InterstitialAd After")) delays.push_back(line);
    // Three failures in a row give 2, 4 and 8 s. The successful load resets the count, so the
    // failure after the close waits 2 s again rather than 16 s.
    EXPECT_EQ(delays,
              (std::vector<std::string>{"[ApplovinMax] ReLoad InterstitialAd After 2s ...",
                                        "[ApplovinMax] ReLoad InterstitialAd After 4s ...",
                                        "[ApplovinMax] ReLoad InterstitialAd After 8s ...",
                                        "[ApplovinMax] ReLoad InterstitialAd After 2s ..."}));
}

TEST_F(ChannelTest, AskingForAnUnloadedVideoStartsALoad) {
    Sim(AdKind::Rewarded).fill = 0;
    StartAds();
    host.Advance(6.5);  // the first video failed at 6.3 s; its retry waits until 8.3 s
    ASSERT_EQ(Events("rewardvideo_loaded_failed").size(), 1u);
    Sim(AdKind::Rewarded).fill = 1;
    // The question has a side effect: it answers no and starts a load. The retry is not due until
    // 8.3 s, so the video that is ready 0.3 s later can only come from this call.
    EXPECT_FALSE(Channel()->IsRewardVideoReady());
    host.Advance(0.3);
    EXPECT_TRUE(Channel()->IsRewardVideoReady());
}

class MaxChannelTest : public ChannelTest {
protected:
    // A channel of its own over the SDK, beside the policy's (which has none here).
    std::unique_ptr<AdChannel_Max> Make(AdConfig_Max config) {
        // The mediation is chosen before AdManager starts, so that the manager brings up no
        // channel of its own whose loads and log lines would mix with this one's.
        AnalyticsHelper::Initialize();
        AppSettings::Instance().currentMediation = Vantor::Toolkits::AdsMediation::MINTADS;
        AdManager::Initialize();
        auto channel = std::make_unique<AdChannel_Max>(std::move(config));
        channel->Initialize();
        // Gives the SDK time to come up, so a test can load ads as soon as it has the channel. The
        // caller owns the channel and may destroy it early.
        host.Advance(0.2);
        return channel;
    }
    static AdConfig_Max Units(bool appOpen) {
        AdConfig_Max config;
        config.Id_Interstitial_Android = "inter";
        config.Id_Reward_Android = "reward";
        config.Id_Banner_Android = "banner";
        // Left empty otherwise, which is how the channel knows that there is no app-open ad to
        // load or show.
        if (appOpen) config.Id_AppOpen_Android = "open";
        return config;
    }
};

TEST_F(MaxChannelTest, WithoutAnAppOpenUnitTheResumeFallsBackToAnInterstitial) {
    int appOpenLoads = 0;
    engine::ScopedConnection loads = mediation::Sdk::AppOpen().onLoaded.Connect(
        [&](const std::string&, const mediation::AdInfo&) { ++appOpenLoads; });
    auto channel = Make(Units(false));
    channel->LoadAppOpenAd();
    // The fallback needs an interstitial that is already loaded, so one is fetched before the
    // resume ad is asked for.
    channel->LoadInterstitial();
    host.Advance(0.5);
    EXPECT_EQ(appOpenLoads, 0);
    channel->ShowAppOpenAd();
    ASSERT_TRUE(AdShowing());
    // The placement tells this interstitial from one shown for a game scene.
    EXPECT_EQ(adsim::AdScreen::Showing()->placement, "AppFocusAd");
    EXPECT_EQ(adsim::AdScreen::Showing()->kind, AdKind::Interstitial);
}

// No load is asked for here: the channel's own start requests the app-open ad, and 0.3 s is enough
// for it to arrive.
TEST_F(MaxChannelTest, AnAppOpenUnitLoadsAtTheStartAndShowsItself) {
    auto channel = Make(Units(true));
    host.Advance(0.3);
    channel->ShowAppOpenAd();
    ASSERT_TRUE(AdShowing());
    EXPECT_EQ(adsim::AdScreen::Showing()->kind, AdKind::AppOpen);
}

TEST_F(MaxChannelTest, BannerAutoRefreshOffIsStoppedBeforeTheBannerIsCreated) {
    // Set before the channel is made, because its start creates the banner and the refresh has to
    // be stopped ahead of that.
    AdManager::currentSetting().bannerAutoRefresh = false;
    auto channel = Make(Units(false));
    const auto& calls = mediation::Sdk::requests().bannerCalls;
    // Guards the iterator range below; only the first four calls and their order matter, and more
    // may follow.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"stop-refresh", "create", "extra adaptive_banner=false",
                                        "background 0,0,0,0"}));
}

// The stored answer to the consent question (0 or 1), whether the rule applies, and whether the
// consent flags should then be set. The name becomes part of the test's name, so it has to be
// unique and without spaces.
struct ConsentCase {
    const char* name;
    bool enableGDPR;
    int accepted;
    bool flagsSet;
};

class ConsentTest : public MaxChannelTest, public ::testing::WithParamInterface<ConsentCase> {};

// With the rule on, a stored 0 leaves both consent flags unset and a 1 sets them; with the rule
// off they are set even though the stored answer is 0.
TEST_P(ConsentTest, FlagsAreSetOnlyWithConsentOrOutsideTheConsentRule) {
    AppSettings::Instance().enableGDPR = GetParam().enableGDPR;
    engine::Preferences::SetInt("AcceptGdprRule", GetParam().accepted);
    auto channel = Make(Units(false));
    const auto& asked = mediation::Sdk::requests();
    EXPECT_EQ(asked.consentSet, GetParam().flagsSet);
    EXPECT_EQ(asked.userConsent, GetParam().flagsSet);
    // The other two privacy flags stay false and a 32-character user id is passed on in each case,
    // whatever the consent.
    EXPECT_FALSE(asked.ageRestricted);
    EXPECT_FALSE(asked.doNotSell);
    EXPECT_EQ(asked.userId.size(), 32u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConsentTest,
                         ::testing::Values(ConsentCase{"NoConsentYet", true, 0, false},
                                           ConsentCase{"Accepted", true, 1, true},
                                           ConsentCase{"RuleOff", false, 0, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// Each SDK callback of each format: the channel's debug line, and the analytics event its base
// raises with the reason it passes on. The app-open ad has no display callbacks of its own.
TEST_F(MaxChannelTest, EachFormatsCallbacksLogTheirOwnWordsAndRaiseTheirOwnEvents) {
    AdConfig_Max config = Units(true);
    // The lines compared below are debug output, so the channel must be told to write them; the
    // app-open unit is given so that its callbacks are covered too.
    config.enabledDebug = true;
    auto channel = Make(config);
    using mediation::Sdk;
    mediation::AdInfo info;
    // No configured unit has an id that starts with "u", so this one sets the fired callbacks
    // apart from the channel's own loads in the log.
    info.adUnitId = "u";
    info.adFormat = "INTER";
    info.revenue = 0.5;
    mediation::ErrorInfo error{mediation::ErrorCode::NotReady, "no ad"};
    const std::string i = info.ToString();
    const std::string e = error.ToString();
    const std::string code(mediation::ErrorCodeName(error.code));
    struct Case {
        const char* name;
        std::function<void()> fire;
        std::string line;  // empty: the channel does not listen
        const char* event;
        std::string reason;
    };
    // The reasons differ by format: a failed video load passes on the message "no ad", while the
    // other failures with an event pass on the name of the error code. The app-open failure
    // likewise logs only the message, not the whole error.
    const Case cases[] = {
        {"inter loaded", [&] { Sdk::Interstitial().onLoaded.Invoke("u", info); },
         "InterstitialAdLoad. adUnitId:u Info:" + i, "interstitial_loaded", ""},
        {"inter load failed", [&] { Sdk::Interstitial().onLoadFailed.Invoke("u", error); },
         "InterstitialAdLoadFailed. adUnitId:u Error:" + e, "interstitial_load_failed", code},
        {"inter displayed", [&] { Sdk::Interstitial().onDisplayed.Invoke("u", info); },
         "InterstitialAdDisplayed. adUnitId:u Info:" + i, "interstitial_show", ""},
        {"inter display failed",
         [&] { Sdk::Interstitial().onDisplayFailed.Invoke("u", error, info); },
         "InterstitialAdDisplayedFailed. adUnitId:u Error:" + e + " Info:" + i,
         "interstitial_show_failed", code},
        {"inter clicked", [&] { Sdk::Interstitial().onClicked.Invoke("u", info); },
         "InterstitialAdClicked. adUnitId:u Info:" + i, "interstitial_tap", ""},
        {"inter hidden", [&] { Sdk::Interstitial().onHidden.Invoke("u", info); },
         "InterstitialAdHidden. adUnitId:u Info:" + i, nullptr, ""},
        {"video loaded", [&] { Sdk::Rewarded().onLoaded.Invoke("u", info); },
         "RewardedVideoAdLoad. adUnitId:u Info:" + i, "rewardvideo_loaded", ""},
        {"video load failed", [&] { Sdk::Rewarded().onLoadFailed.Invoke("u", error); },
         "RewardedVideoAdLoadFailed. adUnitId:u Error:" + e, "rewardvideo_loaded_failed", "no ad"},
        {"video displayed", [&] { Sdk::Rewarded().onDisplayed.Invoke("u", info); },
         "RewardedVideoOnAdDisplayed. adUnitId:u Info:" + i, "video_show", ""},
        {"video display failed", [&] { Sdk::Rewarded().onDisplayFailed.Invoke("u", error, info); },
         "RewardedVideoOnAdDisplayedFailed. adUnitId:u Error:" + e + " Info:" + i,
         "rewardvideo_show_failed", code},
        {"video clicked", [&] { Sdk::Rewarded().onClicked.Invoke("u", info); },
         "RewardedVideoOnAdClicked. adUnitId:u Info:" + i, "video_tap", ""},
        {"video hidden", [&] { Sdk::Rewarded().onHidden.Invoke("u", info); },
         "RewardedVideoOnAdHidden. adUnitId:u Info:" + i, nullptr, ""},
        {"open loaded", [&] { Sdk::AppOpen().onLoaded.Invoke("u", info); },
         "AppOpenOnAdLoaded. adUnitId:u Info:" + i, nullptr, ""},
        {"open load failed", [&] { Sdk::AppOpen().onLoadFailed.Invoke("u", error); },
         "AppOpenOnAdLoadFailed. adUnitId:u Error:no ad", nullptr, ""},
        {"open displayed", [&] { Sdk::AppOpen().onDisplayed.Invoke("u", info); }, "", nullptr, ""},
        {"open hidden", [&] { Sdk::AppOpen().onHidden.Invoke("u", info); },
         "AppOpenOnAdHidden. adUnitId:u Info:" + i, nullptr, ""},
        {"banner loaded", [&] { Sdk::Banner().onLoaded.Invoke("u", info); },
         "BannerOnAdLoaded. adUnitId:u Info:" + i, "banner_loaded", ""},
        {"banner load failed", [&] { Sdk::Banner().onLoadFailed.Invoke("u", error); },
         "BannerOnAdLoadFailed. adUnitId:u Error:" + e, "banner_load_failed", code},
        {"banner clicked", [&] { Sdk::Banner().onClicked.Invoke("u", info); },
         "BannerOnAdClicked. adUnitId:u Info:" + i, "banner_tap", ""},
        {"banner expanded", [&] { Sdk::Banner().onExpanded.Invoke("u", info); },
         "OnBannerAdExpandedEvent. adUnitId:u Info:" + i, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, since the channel's own start and the earlier cases have
        // already left lines and events behind.
        const size_t before = host.log().Lines().size();
        const size_t events = c.event ? Events(c.event).size() : 0;
        c.fire();
        std::vector<std::string> fresh;
        const auto& lines = host.log().Lines();
        // Keeps only new lines that begin with the channel's prefix and name the unit "u"; the
        // retry line that a failed load also writes names no unit and is skipped.
        for (size_t n = before; n < lines.size(); ++n)
            if (lines[n].text.rfind("[ApplovinMax] ", 0) == 0 &&
                lines[n].text.find("adUnitId:u") != std::string::npos)
                fresh.push_back(lines[n].text);
        if (c.line.empty()) {
            EXPECT_TRUE(fresh.empty());
        } else {
            ASSERT_FALSE(fresh.empty());
            EXPECT_EQ(fresh.front(), "[ApplovinMax] " + c.line);
        }
        if (!c.event) continue;
        const auto raised = Events(c.event);
        // Exactly one more event, so a callback that is connected twice fails here.
        ASSERT_EQ(raised.size(), events + 1);
        if (!c.reason.empty()) {
            EXPECT_NE(raised.back().find("reason=" + c.reason), std::string::npos) << raised.back();
        }
    }
    // The clock stands still during the loop, so no retry runs and fails again. The failed banner
    // load adds no line, and each format counts its own failures, hence 2 s for all three.
    EXPECT_EQ(Lines("ReLoad").size(), 3u) << "one retry for each full-screen format's failure";
    for (const char* format : {"InterstitialAd", "RewardedVideo", "AppOpenAd"})
        EXPECT_EQ(Lines(std::string("[ApplovinMax] ReLoad ") + format + " After 2s ...").size(), 1u)
            << format;
}

TEST_F(MaxChannelTest, AnSdkCallbackAfterTheChannelIsGoneDoesNothing) {
    auto channel = Make(Units(false));
    channel->LoadInterstitial();
    // Destroyed while its load is still under way, so the SDK's answer must not reach the freed
    // channel.
    channel.reset();
    host.Advance(0.5);  // the load's answer arrives with no one listening
    EXPECT_EQ(Events("interstitial_loaded").size(), 0u);
    // Nothing left pending shows that the answer was really delivered, so the missing event is not
    // just a late one.
    EXPECT_EQ(adsim::AdSimulator::Pending(), 0u);
}

}  // namespace
}  // namespace ads_test
