/*
 * Checks how the cloud settings are filled from built-in defaults, from the JSON text stored under
 * the preference key CloudConfig, and from remote values. A test prepares one of these sources,
 * runs Load or UpdateConfig, and reads the outcome through static accessors, the ad settings and
 * the captured log. The state is process-wide, so the fixture resets it before and after a test.
 * Through most cases runs one rule: an unusable value leaves that setting as it was and does not
 * stop its neighbours.
 */
#include "src/data/CloudConfig.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "sdk/appservices/RemoteConfigStore.h"
#include "src/cloud/FirebaseRemoteConfig.h"
#include "src/settings/AppSettings.h"

using namespace Tile;
using Vantor::Toolkits::AppSettings;
using Vantor::Toolkits::FirebaseRemoteConfig;
namespace fs = std::filesystem;

namespace {

class CloudConfigTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test programs that run at the same time apart. Tests
    // in one process reuse the name in turn.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tilevo_cloud_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        engine::Paths::SetPersistentDataPath(dir_);
        engine::Preferences::ResetStatics();
        CloudConfig::ResetStatics();
        AppSettings::ResetStatics();
        AppServices::RemoteConfigStore::ResetStatics();
        FirebaseRemoteConfig::ResetStatics();
        log_ = std::make_shared<engine::CaptureLogSink>();
        engine::Log::SetSink(log_);
    }
    void TearDown() override {
        CloudConfig::ResetStatics();
        AppSettings::ResetStatics();
        AppServices::RemoteConfigStore::ResetStatics();
        FirebaseRemoteConfig::ResetStatics();
        engine::Preferences::ResetStatics();
        engine::Paths::ResetStatics();
        engine::Log::ResetStatics();
        fs::remove_all(dir_);
    }
    // Plays a finished fetch: the values go in as fetched, are activated, and both state flags are
    // set by hand. Numbers go in as text, such as "4" for reviveLimit.
    void Remote(std::map<std::string, std::string> values) {
        AppServices::RemoteConfigStore::SetFetched(values);
        AppServices::RemoteConfigStore::Activate();
        FirebaseRemoteConfig::_isReady = true;
        FirebaseRemoteConfig::_hasGotData = true;
    }
    fs::path dir_;
    std::shared_ptr<engine::CaptureLogSink> log_;
};

TEST_F(CloudConfigTest, DefaultsWithoutStoredOrRemoteData) {
    CloudConfig::Load();
    EXPECT_EQ(CloudConfig::reviveLimit(), 2);
    EXPECT_EQ(CloudConfig::isSafeTime(), 600);
    EXPECT_FLOAT_EQ(CloudConfig::isCdTime(), 30.0f);
    EXPECT_TRUE(CloudConfig::classicDefault());
    EXPECT_EQ(CloudConfig::ABTestTag(), "");
    EXPECT_EQ(CloudConfig::randomRuleCfg().roleType, 3);
    EXPECT_FLOAT_EQ(CloudConfig::randomRuleCfg().noviceRateVal, 0.3f);
    // The count pins the property table, so adding or removing a property means changing this
    // number as well.
    EXPECT_EQ(CloudConfig::Properties().size(), 29u);
    auto& ad = AppSettings::Instance().adSettingInfo;
    EXPECT_EQ(ad.protectionValue, 3);
    EXPECT_EQ(ad.adsFrequency, 1);
    EXPECT_FLOAT_EQ(ad.focusInterstitialTime, 5.0f);
}

TEST_F(CloudConfigTest, StoredValueChangesOnlyItsProperty) {
    engine::Preferences::SetString("CloudConfig", R"({"revive_limit":3})");
    CloudConfig::Load();
    EXPECT_EQ(CloudConfig::reviveLimit(), 3);
    EXPECT_EQ(CloudConfig::reviveTime(), 5);
    EXPECT_TRUE(log_->Contains("[CloudConfig] Loaded."));
}

TEST_F(CloudConfigTest, BadStoredTextOrValuesAreLoggedAndSkipped) {
    engine::Preferences::SetString("CloudConfig", "{oops");
    CloudConfig::Load();
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "[CloudConfig] Load error."));
    EXPECT_EQ(AppSettings::Instance().adSettingInfo.protectionValue, 3);

    // This text is valid JSON, so its values fail one by one: a bad one is logged under its
    // property name and keeps its default, while revive_time between them still becomes 7.
    // random_rule_cfg is a string as required, but its content is not JSON, so the record keeps
    // roleType 3.
    engine::Preferences::SetString(
        "CloudConfig",
        R"({"revive_limit":"many","revive_time":7,"is_level_start":[1],"random_rule_cfg":"nope"})");
    CloudConfig::Load();
    EXPECT_EQ(CloudConfig::reviveLimit(), 2);
    EXPECT_EQ(CloudConfig::reviveTime(), 7);
    EXPECT_FALSE(CloudConfig::isLevelStart());
    EXPECT_EQ(CloudConfig::randomRuleCfg().roleType, 3);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "GetError. Property(reviveLimit)"));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "GetError. Property(isLevelStart)"));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "GetError. Property(randomRuleCfgJson)"));
}

TEST_F(CloudConfigTest, RecordJsonFillsMissingFieldsWithDefaults) {
    CloudConfig::SetrandomRuleCfgJson(R"({"roleType":1,"unknown":5})");
    EXPECT_EQ(CloudConfig::randomRuleCfg().roleType, 1);
    EXPECT_EQ(CloudConfig::randomRuleCfg().limit2FillVal, 40);
    CloudConfig::SetrandomRuleCfgJson("");
    // Neither a null text nor a field of the wrong type replaces the record. roleType staying 1,
    // not 3, shows that the previous record is kept rather than reset to defaults.
    CloudConfig::SetrandomRuleCfgJson("null");
    CloudConfig::SetrandomRuleCfgJson(R"({"roleType":"x"})");
    EXPECT_EQ(CloudConfig::randomRuleCfg().roleType, 1);
    EXPECT_EQ(nlohmann::json::parse(CloudConfig::comboCollectCfgJson()),
              (nlohmann::json{
                  {"targetPoint", 6}, {"incPoint", 6}, {"autoShow", false}, {"continuity", true}}));
}

TEST_F(CloudConfigTest, RemoteRefreshRunsOnceSavesAndNotifies) {
    Remote({{"revive_limit", "4"},
            {"is_time", "12.5"},
            {"random_rule_cfg", "not json"},
            {"hard_mode_cfg", R"({"valueN":9})"},
            {"ab_test_tag", "B"}});
    int updates = 0;
    std::string tag;
    CloudConfig::onUpdateEvent() += [&] { ++updates; };
    CloudConfig::onABTestTag() += [&](const std::string& t) { tag = t; };
    CloudConfig::UpdateConfig();
    EXPECT_TRUE(CloudConfig::updated());
    EXPECT_EQ(CloudConfig::reviveLimit(), 4);
    EXPECT_FLOAT_EQ(CloudConfig::isCdTime(), 12.5f);
    EXPECT_FLOAT_EQ(AppSettings::Instance().adSettingInfo.adsCoolDownTime, 12.5f);
    // Keys the server lacks, and a record text that is not JSON, keep their values.
    EXPECT_TRUE(CloudConfig::bannerEnabled());
    EXPECT_EQ(CloudConfig::reviveTime(), 5);
    EXPECT_EQ(CloudConfig::randomRuleCfg().roleType, 3);
    EXPECT_EQ(CloudConfig::hardModeCfg().valueN, 9);
    EXPECT_EQ(tag, "B");
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(log_->Contains("[CloudConfig] reviveLimit (revive_limit) = 4"));

    // The first refresh has been taken, so this one is ignored: the limit stays 4, not 8, and the
    // update event is not raised again.
    Remote({{"revive_limit", "8"}});
    CloudConfig::UpdateConfig();
    EXPECT_EQ(CloudConfig::reviveLimit(), 4);
    EXPECT_EQ(updates, 1);

    // The stored copy brings the same values back in the next run.
    auto stored = nlohmann::json::parse(engine::Preferences::GetString("CloudConfig"));
    EXPECT_EQ(stored["revive_limit"], 4);
    // A nested record is stored as a string holding JSON, so reading it from the saved text takes
    // a second parse.
    EXPECT_TRUE(stored["hard_mode_cfg"].is_string());
    // Dropping preferences and config from memory means that the values below have to come from
    // what UpdateConfig saved.
    engine::Preferences::ResetStatics();
    CloudConfig::ResetStatics();
    CloudConfig::Load();
    EXPECT_EQ(CloudConfig::reviveLimit(), 4);
    EXPECT_EQ(CloudConfig::hardModeCfg().valueN, 9);
    EXPECT_EQ(CloudConfig::ABTestTag(), "B");

    CloudConfig::ClearRecord();
    EXPECT_FALSE(engine::Preferences::HasKey("CloudConfig"));
}

TEST_F(CloudConfigTest, RefreshWithoutDataKeepsValues) {
    // 6 differs from the default 2, so a refresh that fell back to defaults would be noticed.
    // Remote is not called here, so there is no fetched data to apply.
    CloudConfig::SetreviveLimit(6);
    CloudConfig::UpdateConfig();
    EXPECT_EQ(CloudConfig::reviveLimit(), 6);
}

}  // namespace

namespace {

// Numbers a setting cannot hold used to be narrowed: a stored revive_limit of 2^64 - 1 gave -1.
TEST_F(CloudConfigTest, NumbersASettingCannotHoldKeepTheValueWithALine) {
    // 4294967296 is 2^32, which cut down to 32 bits would be 0, and 1e300 is a finite double too
    // large for int or float. rate_level shows the other side: 4.0 is written as a fraction but
    // has a whole value, so it is accepted as 4.
    engine::Preferences::SetString(
        "CloudConfig",
        R"({"revive_limit":18446744073709551615,"revive_time":1e300,"is_time":1e300,)"
        R"("is_safe_level":4294967296,"rate_level":4.0,)"
        R"("random_rule_cfg":"{\"noviceLevel\":1e300}","hard_mode_cfg":"{\"valueM\":4294967296}"})");
    CloudConfig::Load();
    EXPECT_EQ(CloudConfig::reviveLimit(), 2);
    EXPECT_EQ(CloudConfig::reviveTime(), 5);
    EXPECT_FLOAT_EQ(CloudConfig::isCdTime(), 30.0f);
    EXPECT_EQ(CloudConfig::isSafeLevel(), 3);
    EXPECT_EQ(CloudConfig::rateLevel(), 4);
    EXPECT_EQ(CloudConfig::randomRuleCfg().noviceLevel, 2);
    EXPECT_EQ(CloudConfig::hardModeCfg().valueM, 1);
    for (const char* property : {"reviveLimit", "reviveTime", "isCdTime", "isSafeLevel"})
        EXPECT_TRUE(log_->Contains(std::string("GetError. Property(") + property)) << property;

    // Remote values arrive as text, not as JSON numbers, so the range limits are checked again for
    // this way in.
    Remote({{"revive_limit", "4294967296"}, {"is_time", "1e300"}});
    CloudConfig::UpdateConfig();
    EXPECT_EQ(CloudConfig::reviveLimit(), 2);
    EXPECT_FLOAT_EQ(CloudConfig::isCdTime(), 30.0f);
}

}  // namespace
