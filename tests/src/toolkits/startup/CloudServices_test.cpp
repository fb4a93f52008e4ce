/*
 * Takes remote settings documents along their whole path: served from a file the test writes,
 * checked for type and range, applied to CloudConfig and the ad settings, and stored in
 * Preferences. StartRun plays one start of the app; Restart drops what is in memory but keeps the
 * stored copy, so a test can compare what one run took with what the next one loads. The stored
 * copy loads before the fetch, which gives a refused value something to fall back on. The last two
 * tests call the type check and the unknown key check directly, without a host.
 */
#include "src/toolkits/startup/CloudServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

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
    // Both members are built before this body runs, so the folder already has a path to give.
    CloudServicesTest() { engine::Paths::SetPersistentDataPath(folder.Path()); }
    // This body runs before the members are destroyed, so the statics are reset while host and
    // folder still exist.
    ~CloudServicesTest() override { engine::StaticResets::ResetAll(); }

    // A new process in the same data folder.
    void Restart() {
        host.FreshProcess();
        // A fresh process resets the path override, so it has to be set again each time.
        engine::Paths::SetPersistentDataPath(folder.Path());
    }

    // A start of the app as far as the remote settings go: the stored copy, then one fetch.
    void StartRun(const std::string& document) {
        Restart();
        CloudConfig::Load();
        Vantor::Toolkits::ConnectCloudServices();
        // The hook must be in place before Initialize, or the fetched values would have no way
        // into CloudConfig.
        FirebaseRemoteConfig::onSyncConfig = &CloudConfig::UpdateConfig;  // as the Dispatcher does
        const auto file = folder.Path() / "remote.json";
        // The temporary stream closes at the end of this statement, so the whole document is on
        // disk before the fetch reads it.
        std::ofstream(file, std::ios::binary) << document;
        AppSettings::Instance().remoteConfigSource = file.string();
        FirebaseRemoteConfig::Initialize();
        // The tests read what the fetch leaves behind, so it has to finish first. A failed
        // assertion here ends only StartRun, not the test that called it.
        ASSERT_TRUE(engine::Http::Settle(5));
    }

    // Lines of a level in the log.
    std::vector<std::string> Lines(engine::LogLevel level) {
        std::vector<std::string> out;
        for (const auto& line : host.log().Lines())
            if (line.level == level) out.push_back(line.text);
        return out;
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
    // is_level and is_time go on to the ad settings: 4 becomes adsFrequency and 12.5 becomes
    // adsCoolDownTime.
    EXPECT_EQ(ads.adsFrequency, 4);
    EXPECT_FLOAT_EQ(ads.adsCoolDownTime, 12.5f);

    // The next run starts from the stored copy, before any fetch of its own.
    Restart();
    CloudConfig::Load();
    EXPECT_EQ(CloudConfig::reviveLimit(), 1);
    EXPECT_EQ(CloudConfig::isSafeTime(), 90);
    // Load alone fills the ad settings too, so they are right even before a fetch.
    EXPECT_EQ(AppSettings::Instance().adSettingInfo.adsFrequency, 4);
}

// One wrong value costs only its own property: it keeps the stored value (or the default),
// the log names key and value, and the rest of the document applies and is stored.
TEST_F(CloudServicesTest, AWrongValueKeepsItsPropertyAndTheRestOfTheDocumentApplies) {
    // These values differ from the defaults (revive_limit 1 against 2, revive_time 7 against 5,
    // banner_reload_time 45 against 30), so a kept value can't be mistaken for a reset one.
    // banner_enabled is left out, so its case keeps the default.
    StartRun(R"({"revive_limit": 1, "revive_time": 7, "is_level": 4, "is_time": 20,
                "banner_reload_time": 45, "hard_mode_cfg": {"valueM": 2},
                "random_rule_cfg": {"roleType": 2}})");
    struct Case {
        const char* entry;  // one wrong entry, served beside "is_safe_level": 9
        const char* line;   // the error line it gives
        std::function<bool()> kept;
    };
    const Case cases[] = {
        {R"("revive_limit": "three")",
         R"([CloudConfig] revive_limit = "three" is not a whole number, kept 1)",
         [] { return CloudConfig::reviveLimit() == 1; }},
        {R"("revive_limit": 2.5)",
         R"([CloudConfig] revive_limit = "2.5" is not a whole number, kept 1)",
         [] { return CloudConfig::reviveLimit() == 1; }},
        {R"("banner_enabled": 2)",
         R"([CloudConfig] banner_enabled = "2" is not true or false, kept true)",
         [] { return CloudConfig::bannerEnabled(); }},
        {R"("hard_mode_cfg": "hard")",
         R"([CloudConfig] hard_mode_cfg = "hard" is not a JSON object, kept )",
         [] { return CloudConfig::hardModeCfg().valueM == 2; }},
        {R"("revive_time": -3)",
         R"([CloudConfig] revive_time = "-3" is out of its range 1 to 300, kept 7)",
         [] { return CloudConfig::reviveTime() == 7; }},
        {R"("is_level": -2)",
         R"([CloudConfig] is_level = "-2" is out of its range 0 to 2147483647, kept 4)",
         [] {
             // A refused is_level must leave both places at 4, the setting itself and the ad
             // frequency derived from it.
             return CloudConfig::isLevel() == 4 &&
                    AppSettings::Instance().adSettingInfo.adsFrequency == 4;
         }},
        {R"("is_time": -1)",
         R"([CloudConfig] is_time = "-1" is out of its range 0 to 86400, kept 20)",
         [] { return CloudConfig::isCdTime() == 20.0f; }},
        {R"("banner_reload_time": 0)",
         R"([CloudConfig] banner_reload_time = "0" is out of its range 1 to 3600, kept 45)",
         [] { return CloudConfig::bannerReloadTime() == 45; }},
        {R"("random_rule_cfg": {"roleType": 7, "noviceLevel": 9})",
         R"(roleType 7 is out of its range 0 to 3, kept )",
         [] {
             // An object is taken or refused as a whole: roleType 7 is out of range, so the
             // noviceLevel 9 beside it is dropped too and stays at 2.
             return CloudConfig::randomRuleCfg().roleType == 2 &&
                    CloudConfig::randomRuleCfg().noviceLevel == 2;
         }},
    };
    // The cases share one data folder, so each starts from what the one before it stored. That
    // works because every case leaves its own property as it was.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.entry);
        // Cleared so that the count of errors below covers this run alone.
        host.log().Clear();
        StartRun(std::string("{") + test.entry + R"(, "is_safe_level": 9})");
        EXPECT_TRUE(test.kept());
        EXPECT_EQ(CloudConfig::isSafeLevel(), 9) << "the rest of the document applies";
        const auto errors = Lines(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // Compared as a part of the line, since some cases give only its beginning or its end and
        // leave out the printed object.
        EXPECT_NE(errors[0].find(test.line), std::string::npos) << errors[0];
        // What was kept and what applied are both stored for the next run.
        const auto values = CloudConfig::GetValues();
        Restart();
        CloudConfig::Load();
        EXPECT_EQ(CloudConfig::GetValues(), values);
        EXPECT_TRUE(test.kept());
    }
}

TEST_F(CloudServicesTest, UnknownKeysAreNamedOnceAndTheKnownOnesApply) {
    StartRun(R"({"revive_limit": 3, "revive_limt": 4, "new_shop_cfg": {"on": true}})");
    EXPECT_EQ(CloudConfig::reviveLimit(), 3);
    // Both keys share one warning and are listed in sorted order, not in the order of the
    // document. The misspelt revive_limt does not touch revive_limit, which stays 3.
    EXPECT_EQ(
        Lines(engine::LogLevel::Warning),
        std::vector<std::string>{"[CloudConfig] unknown keys ignored: new_shop_cfg, revive_limt"});
    EXPECT_TRUE(Lines(engine::LogLevel::Error).empty());
    Restart();
    CloudConfig::Load();
    EXPECT_EQ(CloudConfig::reviveLimit(), 3);
}

// The example of docs/services.md, served as it stands.
TEST_F(CloudServicesTest, ADocumentChangesOnlyTheKeysItNames) {
    // The first run sets keys that the second document does not name, so a fetch that reset
    // unnamed keys would show up.
    StartRun(R"({"is_safe_time": 120, "is_focus_time": 2.5, "banner_reload_time": 10,
                "spis_ltv_once": true, "native_notification": false})");
    const auto before = CloudConfig::GetValues();
    host.log().Clear();
    StartRun(
        R"({"revive_limit": 1, "revive_time": 5, "is_level": 4, "is_time": 30, "banner_enabled": true,
 "hard_mode_cfg": {"enabled": true, "limitScore": 1200, "valueM": 2, "valueN": 3}})");
    // Starts from the values of the first run and replaces just the six keys served, so the
    // comparison also fails if some other key moves.
    auto expected = before;
    expected["revive_limit"] = 1;
    expected["revive_time"] = 5;
    expected["is_level"] = 4;
    // The document serves a whole 30, but the property is a float.
    expected["is_time"] = 30.0f;
    expected["banner_enabled"] = true;
    // An object is compared as compact JSON text. valueX is not in the document, yet it appears
    // with its value 1.
    expected["hard_mode_cfg"] =
        R"({"enabled":true,"limitScore":1200,"valueM":2,"valueN":3,"valueX":1})";
    EXPECT_EQ(CloudConfig::GetValues(), expected);
    EXPECT_EQ(CloudConfig::isSafeTime(), 120);
    EXPECT_TRUE(CloudConfig::newUserV1());
    EXPECT_TRUE(Lines(engine::LogLevel::Error).empty());
    EXPECT_TRUE(Lines(engine::LogLevel::Warning).empty());
}

TEST_F(CloudServicesTest, ADocumentThatDoesNotParseKeepsEverythingWithOneLine) {
    StartRun(R"({"revive_limit": 1, "is_level": 4})");
    // The raw stored text is kept for comparison, so even a rewrite with equal values but another
    // layout would be noticed.
    const std::string stored = engine::Preferences::GetString("CloudConfig");
    const auto values = CloudConfig::GetValues();
    // A document cut off in the middle, one with an array at the top and one holding null are
    // treated alike: nothing changes and one error is logged.
    for (const char* document : {R"({"revive_limit": 3,)", R"([3])", R"({"revive_limit": null})"}) {
        SCOPED_TRACE(document);
        host.log().Clear();
        StartRun(document);
        EXPECT_EQ(CloudConfig::GetValues(), values);
        EXPECT_EQ(AppSettings::Instance().adSettingInfo.adsFrequency, 4);
        EXPECT_EQ(engine::Preferences::GetString("CloudConfig"), stored);
        EXPECT_EQ(Lines(engine::LogLevel::Error).size(), 1u);
    }
}

TEST_F(CloudServicesTest, AStoredValueOutOfItsRangeFallsBackToTheDefault) {
    // Written straight to Preferences, so the values meet the range checks of Load and not those
    // of a fetch. In this stored form random_rule_cfg is a string that itself contains JSON, hence
    // the escaped quotes.
    engine::Preferences::SetString(
        "CloudConfig",
        R"({"revive_time": -2, "banner_reload_time": 0, "revive_limit": -1,
            "random_rule_cfg": "{\"roleType\": 5}"})");
    CloudConfig::Load();
    EXPECT_EQ(CloudConfig::reviveTime(), 5);
    EXPECT_EQ(CloudConfig::bannerReloadTime(), 30);
    EXPECT_EQ(CloudConfig::randomRuleCfg().roleType, 3);
    EXPECT_EQ(CloudConfig::reviveLimit(), -1) << "no revive at all is a value the game knows";
    // The error for a stored value names the property, reviveTime, not the key revive_time.
    EXPECT_TRUE(host.log().Contains(engine::LogLevel::Error,
                                    "[CloudConfig] GetError. Property(reviveTime) Val:-2"));
}

TEST_F(CloudServicesTest, WithNothingStoredAFailedFetchLeavesTheDefaults) {
    StartRun("not json");
    EXPECT_EQ(CloudConfig::reviveLimit(), 2);
    EXPECT_FALSE(CloudConfig::updated());
    // A failed fetch must not write the defaults out as if they had been fetched.
    EXPECT_FALSE(engine::Preferences::HasKey("CloudConfig"));
}

TEST(FetchedValuesCheckTest, ReadsEachTextAsItsPropertysType) {
    // Finds the property by its config key. An unknown key throws, so a mistyped case fails
    // instead of checking some other property.
    const auto property = [](std::string_view key) {
        for (const auto& p : CloudConfig::Properties())
            if (p.attribute.cfgName == key) return p;
        throw std::invalid_argument(std::string(key));
    };
    struct Case {
        const char* key;
        const char* text;
        // Empty when the text fits the type.
        const char* problem;
    };
    // The check goes by the form of the text: "3.0" is refused for a whole number although its
    // value is whole, "FALSE" passes in capitals, and "[1]" is valid JSON but not an object.
    const Case cases[] = {
        {"revive_limit", "3", ""},
        {"revive_limit", "3.0", "not a whole number"},
        {"revive_limit", "", "not a whole number"},
        {"diff_rate_classic", "0.8", ""},
        {"is_time", "soon", "not a number"},
        {"rate_loop", "FALSE", ""},
        {"rate_loop", "yes", "not true or false"},
        {"ab_test_tag", "b", ""},
        {"journey_cfg", "{}", ""},
        {"journey_cfg", "[1]", "not a JSON object"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.key) + " = " + test.text);
        EXPECT_EQ(Tile::CheckFetchedType(property(test.key), test.text), test.problem);
    }
}

TEST(FetchedValuesCheckTest, UnknownKeysAreThoseOfNeitherTheSettingsNorTheDefaults) {
    // The store is static, so it is emptied before and after to keep other tests' values out and
    // these from leaking.
    AppServices::RemoteConfigStore::ResetStatics();
    AppServices::RemoteConfigStore::SetFetched(
        {{"revive_limit", "3"}, {"IS_LEVEL", "7"}, {"zzz", "1"}, {"aaa", "x"}});
    AppServices::RemoteConfigStore::Activate();
    // IS_LEVEL counts as known despite its capitals. The unknown keys come back sorted, although
    // zzz was given before aaa.
    EXPECT_EQ(Tile::UnknownFetchedKeys(), (std::vector<std::string>{"aaa", "zzz"}));
    AppServices::RemoteConfigStore::ResetStatics();
}

}  // namespace
