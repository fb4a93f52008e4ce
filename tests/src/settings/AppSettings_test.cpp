/*
 * Checks how AppSettings is read from AppSettings.json: defaults, overrides, mistyped fields, a
 * broken or missing file, and the shipped asset. Tests that need a file of their own write it into
 * a temporary assets folder, and the first Instance() call then loads it and keeps the record.
 * Between two loads both AppSettings and the Resources cache must be reset, or the earlier content
 * comes back. Warnings and errors are read from a captured log.
 */
#include "src/settings/AppSettings.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"

using namespace Vantor::Toolkits;
namespace fs = std::filesystem;

namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folders.
        dir_ = fs::temp_directory_path() / ("tilevo_appsettings_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        engine::Paths::SetAssetsPath(dir_);
        engine::Resources::ClearCache();
        AppSettings::ResetStatics();
        log_ = std::make_shared<engine::CaptureLogSink>();
        engine::Log::SetSink(log_);
    }
    // Puts the global state back before the folder goes, so later tests neither see its path nor
    // write to this log.
    void TearDown() override {
        AppSettings::ResetStatics();
        engine::Resources::ClearCache();
        engine::Paths::ResetStatics();
        engine::Log::ResetStatics();
        fs::remove_all(dir_);
    }
    // Replaces the whole file. Call it before the first Instance(), which loads the asset only
    // once.
    void WriteAsset(const std::string& text) { std::ofstream(dir_ / "AppSettings.json") << text; }

    fs::path dir_;
    std::shared_ptr<engine::CaptureLogSink> log_;
};

TEST_F(AppSettingsTest, NewRecordHoldsTheDocumentedDefaults) {
    AppSettings s;
    EXPECT_EQ(s.currentPlatform, Platform::GOOGLEPLAY);
    EXPECT_EQ(s.currentMediation, AdsMediation::MINTADS);
    EXPECT_EQ(s.targetFrameRate, 60);
    ASSERT_EQ(s.gdprCountries.size(), 30u);
    EXPECT_EQ(s.gdprCountries[24], "PY");
    EXPECT_EQ(s.gdprCountries.back(), "IN");
    ASSERT_EQ(s.remoteConfigs.size(), 2u);
    EXPECT_EQ(s.remoteConfigs[1].configName, "IS_LEVEL");
    EXPECT_EQ(s.remoteConfigs[1].configValue, 6);
    EXPECT_FALSE(s.adjustSettings.has_value());
    EXPECT_EQ(s.adSettingInfo.protectionValue, 6);
    EXPECT_EQ(s.adSettingInfo.adsFrequency, 3);
    EXPECT_FLOAT_EQ(s.adSettingInfo.focusInterstitialTime, 1.0f);
    EXPECT_FLOAT_EQ(s.adSettingInfo.adsCoolDownTime, 30.0f);
}

TEST_F(AppSettingsTest, AssetValuesOverrideDefaultsAndEnumsReadByNameOrNumber) {
    WriteAsset(R"({"debugEnabled": true, "currentPlatform": "VIVO", "currentMediation": 3,
                   "adjustSettings": {"token": "abc", "adjustEvents": [{"eventName": "e",
                   "eventToken": "t"}]}, "adSettingInfo": {"adsFrequency": 4}})");
    auto& s = AppSettings::Instance();
    EXPECT_TRUE(s.debugEnabled);
    EXPECT_EQ(s.currentPlatform, Platform::VIVO);
    // Given as the number 3 in the asset, while the platform above is given by name.
    EXPECT_EQ(s.currentMediation, AdsMediation::MAX_APPLOVIN);
    ASSERT_TRUE(s.adjustSettings.has_value());
    EXPECT_EQ(s.adjustSettings->adjustEvents.at(0).eventToken, "t");
    EXPECT_EQ(s.adSettingInfo.adsFrequency, 4);
    // The asset's adSettingInfo names only adsFrequency, and the field beside it keeps its default
    // of 6: nested records are merged field by field.
    EXPECT_EQ(s.adSettingInfo.protectionValue, 6);
    EXPECT_EQ(&s, &AppSettings::Instance());
}

TEST_F(AppSettingsTest, MistypedFieldsKeepTheirDefaultsWithAWarning) {
    WriteAsset(R"({"targetFrameRate": "fast", "currentPlatform": "MOON", "enableGDPR": false,
                   "gdprCountries": 7, "adSettingInfo": {"protectionValue": true}})");
    auto& s = AppSettings::Instance();
    EXPECT_EQ(s.targetFrameRate, 60);
    EXPECT_EQ(s.currentPlatform, Platform::GOOGLEPLAY);
    // A valid field is still applied when its neighbours are refused.
    EXPECT_FALSE(s.enableGDPR);
    EXPECT_EQ(s.gdprCountries.size(), 30u);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "\"targetFrameRate\""));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "\"currentPlatform\""));
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Warning, "\"gdprCountries\""));
}

TEST_F(AppSettingsTest, UnreadableOrMissingAssetGivesDefaults) {
    for (const char* text : {"{not json", "[1, 2]", ""}) {
        // Both resets are needed in each round; otherwise Instance() would hand back the record of
        // the round before.
        AppSettings::ResetStatics();
        engine::Resources::ClearCache();
        WriteAsset(text);
        EXPECT_EQ(AppSettings::Instance().targetFrameRate, 60) << text;
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "[AppSettings]")) << text;
        // Without this, the error from one text would satisfy the check for the next.
        log_->Clear();
    }
    AppSettings::ResetStatics();
    engine::Resources::ClearCache();
    fs::remove(dir_ / "AppSettings.json");
    EXPECT_TRUE(AppSettings::Instance().enableFirbaseRemoteConfig);
    EXPECT_TRUE(log_->Contains("[AppSettings] No asset found"));
}

TEST_F(AppSettingsTest, ShippedAssetParsesWithoutComplaint) {
    // Leaves the temporary folder for the default assets path, where the shipped file lies.
    engine::Paths::ResetStatics();
    engine::Resources::ClearCache();
    auto& s = AppSettings::Instance();
    // Differs from the built-in default, MINTADS, so the value must have come from the file.
    EXPECT_EQ(s.currentMediation, AdsMediation::MAX_APPLOVIN);
    EXPECT_EQ(log_->Lines().size(), 0u);
    // Round trip keeps every field.
    EXPECT_EQ(nlohmann::json(AppSettings::FromText(nlohmann::json(s).dump())), nlohmann::json(s));
}

}  // namespace
