#include "src/toolkits/startup/CloudServices.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

#include "engine/core/StaticResets.h"
#include "engine/host/TestHost.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "sdk/appservices/RemoteConfigStore.h"
#include "src/cloud/FirebaseRemoteConfig.h"
#include "src/data/CloudConfig.h"
#include "src/data/FetchedValuesCheck.h"
#include "src/settings/AppSettings.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using Tile::CloudConfig;
using Vantor::Toolkits::AppSettings;
using Vantor::Toolkits::FirebaseRemoteConfig;

// Runs of the app whose remote settings come from a document the test writes.
class CloudServicesTest : public ::testing::Test {
protected:
    CloudServicesTest() { engine::Paths::SetPersistentDataPath(folder.Path()); }
    ~CloudServicesTest() override { engine::StaticResets::ResetAll(); }

    // A new process in the same data folder.
    void Restart() {
        host.FreshProcess();
        engine::Paths::SetPersistentDataPath(folder.Path());
    }

    // A start of the app as far as the remote settings go: the stored copy, then one fetch.
    void StartRun(const std::string& document) {
        Restart();
        CloudConfig::Load();
        Vantor::Toolkits::ConnectCloudServices();
        FirebaseRemoteConfig::onSyncConfig = &CloudConfig::UpdateConfig;  // as the Dispatcher does
        const auto file = folder.Path() / "remote.json";
        std::ofstream(file, std::ios::binary) << document;
        AppSettings::Instance().remoteConfigSource = file.string();
        FirebaseRemoteConfig::Initialize();
        ASSERT_TRUE(engine::Http::Settle(5));
    }

    engine::TestHost host;
    engine::testing::TempFolder folder;
};

TEST_F(CloudServicesTest, AFetchedDocumentTakesEffectInTheRunAndIsStoredForTheNext) {
    StartRun(R"({"revive_limit": 1, "is_level": 4, "is_safe_time": 90, "is_time": 12.5,
                "banner_enabled": false, "hard_mode_cfg": {"enabled": true, "valueM": 2}})");
    EXPECT_EQ(CloudConfig::reviveLimit(), 1);
    EXPECT_FALSE(CloudConfig::bannerEnabled());
    EXPECT_EQ(CloudConfig::hardModeCfg().valueM, 2);
    const auto& ads = AppSettings::Instance().adSettingInfo;
    EXPECT_EQ(ads.adsFrequency, 4);
    EXPECT_FLOAT_EQ(ads.adsCoolDownTime, 12.5f);

    // The next run starts from the stored copy, before any fetch of its own.
    Restart();
    CloudConfig::Load();
    EXPECT_EQ(CloudConfig::reviveLimit(), 1);
    EXPECT_EQ(CloudConfig::isSafeTime(), 90);
    EXPECT_EQ(AppSettings::Instance().adSettingInfo.adsFrequency, 4);
}

TEST_F(CloudServicesTest, ABadDocumentKeepsTheStoredValuesWithOneLine) {
    StartRun(R"({"revive_limit": 1, "is_level": 4})");
    const std::string stored = engine::Preferences::GetString("CloudConfig");
    const auto values = CloudConfig::GetValues();
    struct Case {
        const char* name;
        const char* document;
    };
    const Case cases[] = {
        {"does not parse", R"({"revive_limit": 3,)"},
        {"a text for a count", R"({"revive_limit": "three"})"},
        {"a fraction for a count", R"({"revive_limit": 2.5})"},
        {"a number for a switch", R"({"banner_enabled": 2})"},
        {"a text for a JSON setting", R"({"hard_mode_cfg": "hard"})"},
        {"an unknown key", R"({"revive_limit": 3, "revive_limt": 3})"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        host.log().Clear();
        StartRun(test.document);
        EXPECT_EQ(CloudConfig::reviveLimit(), 1);
        EXPECT_EQ(CloudConfig::GetValues(), values);
        EXPECT_EQ(AppSettings::Instance().adSettingInfo.adsFrequency, 4);
        EXPECT_EQ(engine::Preferences::GetString("CloudConfig"), stored);
        size_t errors = 0;
        for (const auto& line : host.log().Lines())
            if (line.level == engine::LogLevel::Error) ++errors;
        EXPECT_EQ(errors, 1u);
    }
}

TEST_F(CloudServicesTest, WithNothingStoredAFailedFetchLeavesTheDefaults) {
    StartRun("not json");
    EXPECT_EQ(CloudConfig::reviveLimit(), 2);
    EXPECT_FALSE(CloudConfig::updated());
    EXPECT_FALSE(engine::Preferences::HasKey("CloudConfig"));
}

TEST(FetchedValuesCheckTest, NamesTheFirstBadKey) {
    struct Case {
        std::map<std::string, std::string> fetched;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {{{"revive_limit", "3"},
          {"diff_rate_classic", "0.8"},
          {"rate_loop", "FALSE"},
          {"ab_test_tag", "b"},
          {"IS_LEVEL", "7"},
          {"journey_cfg", "{}"}},
         ""},
        {{{"revive_limit", "3.0"}}, R"("revive_limit" is "3.0", not a whole number)"},
        {{{"is_time", "soon"}}, R"("is_time" is "soon", not a number)"},
        {{{"rate_loop", "yes"}}, R"("rate_loop" is "yes", not true or false)"},
        {{{"journey_cfg", "[1]"}}, R"("journey_cfg" is "[1]", not a JSON object)"},
        {{{"IS_TIME", "x"}}, R"("IS_TIME" is "x", not a number)"},
        {{{"zzz", "1"}}, R"(unknown key "zzz")"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.problem);
        AppServices::RemoteConfigStore::ResetStatics();
        AppServices::RemoteConfigStore::SetFetched(test.fetched);
        AppServices::RemoteConfigStore::Activate();
        EXPECT_EQ(Tile::CheckFetchedValues(), test.problem);
    }
    AppServices::RemoteConfigStore::ResetStatics();
}

}  // namespace
