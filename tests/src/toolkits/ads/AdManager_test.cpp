#include "src/toolkits/ads/AdManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/host/TestHost.h"
#include "src/toolkits/ads/settings/AdSettingInfo.h"
#include "src/toolkits/startup/settings/AppSettings.h"

namespace {

using Vantor::Toolkits::AdManager;
using Vantor::Toolkits::AppSettings;
using Vantor::Toolkits::RewardedResult;

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppSettings::ResetStatics();
        AdManager::ResetStatics();
    }
    void TearDown() override {
        AdManager::ResetStatics();
        AppSettings::ResetStatics();
    }
    engine::TestHost host_;
};

TEST_F(AdManagerTest, WithoutAChannelNothingIsReadyAndNoVideoStarts) {
    EXPECT_FALSE(AdManager::IsRewardedVideoReady(true));
    EXPECT_FALSE(AdManager::IsRewardedVideoReady(false));
    EXPECT_FALSE(AdManager::IsInterstitialReady());
    int calls = 0;
    EXPECT_FALSE(AdManager::ShowRewardedVideo("revive", [&](RewardedResult) { ++calls; }));
    AdManager::ShowInterstitial("get_prop_is", 3, false);
    AdManager::ShowInterstitial_LevelEnd("game_over");
    host_.Advance(1);
    EXPECT_EQ(calls, 0);
    // The interstitial requests end at the channel check, before any event or log line.
    EXPECT_TRUE(host_.log().Lines().empty());
}

TEST_F(AdManagerTest, DisabledVideosSayItAndStillNeverCallBack) {
    AdManager::currentSetting().enableRewardVideo = false;
    int calls = 0;
    EXPECT_FALSE(AdManager::ShowRewardedVideo("get_prop", [&](RewardedResult) { ++calls; }));
    EXPECT_TRUE(host_.log().Contains(engine::LogLevel::Info, "RewardVideo Not Enable"));
    EXPECT_EQ(calls, 0);
}

TEST_F(AdManagerTest, TheSettingsRecordIsTheAppSettingsOne) {
    EXPECT_EQ(&AdManager::currentSetting(), &AppSettings::Instance().adSettingInfo);
}

TEST_F(AdManagerTest, BannerCallsOnlyRecordTheScreensWish) {
    int hides = 0;
    AdManager::onBannerHide.Connect([&] { ++hides; });
    AdManager::DisplayBanner();
    EXPECT_TRUE(AdManager::inBannerScene());
    AdManager::HideBanner();
    EXPECT_FALSE(AdManager::inBannerScene());
    EXPECT_EQ(hides, 0);
}

}  // namespace
