/*
 * Checks settings kept in the preference store under a key: constructing one reads the stored
 * value or falls back to the default, and setting it tells the handlers before it stores. Several
 * tests reread the store, or write to it directly, so that the value must come from there and not
 * from an object's memory. The last test covers the settings shared through GameSettings.
 */
#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "src/persistence/GameSettings.h"
#include "src/persistence/SettingsBool.h"
#include "src/persistence/SettingsDateTime.h"
#include "src/persistence/SettingsFloat.h"
#include "src/persistence/SettingsInt.h"
#include "src/persistence/SettingsString.h"
#include "tests/src/persistence/support/TempDataDir.h"

using namespace FrameWork;
using namespace std::chrono;

namespace {

class SettingsPropertyTest : public TempDataDirTest {
protected:
    void TearDown() override {
        // The shared settings are dropped first, so that no value cached here carries over into
        // the next test's fresh store.
        GameSettings::ResetStatics();
        TempDataDirTest::TearDown();
    }
};

TEST_F(SettingsPropertyTest, IntReadsDefaultThenTheStoredValueAfterARestart) {
    SettingsInt revoke("revoke_num", 0);
    EXPECT_EQ(revoke.value(), 0);
    EXPECT_FALSE(engine::Preferences::HasKey("revoke_num"));
    revoke.SetVal(2);
    ReloadPreferences();
    EXPECT_EQ(SettingsInt("revoke_num", 0).value(), 2);
}

TEST_F(SettingsPropertyTest, HandlersSeeTheNewValueBeforeItIsStored) {
    SettingsInt counter("interstitialTodayNum", 0);
    std::vector<std::pair<int, bool>> seen;
    engine::ScopedConnection c37 = counter.onValueChange.Connect([&](const int& v) {
        // Asked inside the handler: the key is still absent at that moment, so the pair recorded
        // is (3, false).
        seen.emplace_back(v, engine::Preferences::HasKey("interstitialTodayNum"));
    });
    counter.Setvalue(3);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(3, false));
    EXPECT_EQ(engine::Preferences::GetInt("interstitialTodayNum"), 3);
}

TEST_F(SettingsPropertyTest, LoadDoesNotNotify) {
    SettingsFloat f("f", 1.5f);
    int calls = 0;
    engine::ScopedConnection c49 = f.onValueChange.Connect([&](const float&) { ++calls; });
    // Written straight to the store, past the object; Load then picks it up without a call to the
    // handler.
    engine::Preferences::SetFloat("f", 2.5f);
    f.Load();
    EXPECT_FLOAT_EQ(f.value(), 2.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(SettingsPropertyTest, BoolIsStoredAsAnIntegerAndAnyPositiveReadsTrue) {
    SettingsBool b("flag", false);
    b.SetVal(true);
    EXPECT_EQ(engine::Preferences::GetInt("flag"), 1);
    b.SetVal(false);
    EXPECT_EQ(engine::Preferences::GetInt("flag"), 0);
    engine::Preferences::SetInt("flag", 5);
    EXPECT_TRUE(SettingsBool("flag", false).value());
    // The default is true in the next check, so a false result shows that the stored -1 was read
    // and counted as off.
    engine::Preferences::SetInt("flag", -1);
    EXPECT_FALSE(SettingsBool("flag", true).value());
}

TEST_F(SettingsPropertyTest, StringAndFloatRoundTrip) {
    SettingsString("s", "").SetVal("héllo");
    SettingsFloat("f", 0).SetVal(0.25f);
    ReloadPreferences();
    EXPECT_EQ(SettingsString("s", "x").value(), "héllo");
    EXPECT_FLOAT_EQ(SettingsFloat("f", 9).value(), 0.25f);
    EXPECT_EQ(SettingsString("absent", "dflt").value(), "dflt");
}

TEST_F(SettingsPropertyTest, DateTimeUsesTheFixedTextForm) {
    const DateTime when = local_days{2024y / March / 7} + 15h + 4min + 9s;
    SettingsDateTime("nv_v2_date", MinDateTime()).SetVal(when);
    EXPECT_EQ(engine::Preferences::GetString("nv_v2_date"), "2024-03-07 15:04:09");
    EXPECT_EQ(SettingsDateTime("nv_v2_date", MinDateTime()).value(), when);
}

TEST_F(SettingsPropertyTest, DateTimeEmptyKeepsDefaultAndUnparsableGivesTheSmallestDate) {
    const DateTime fallback = local_days{2020y / January / 1};
    engine::Preferences::SetString("d", "");
    EXPECT_EQ(SettingsDateTime("d", fallback).value(), fallback);
    // Each text breaks the fixed form in its own way: a day that does not exist, month 13, hour
    // 24, a one-digit month, plain words, and a T in place of the space. They give the smallest
    // date and not the fallback, unlike the empty text above.
    for (const char* text : {"2024-02-30 10:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00",
                             "2024-1-01 00:00:00", "yesterday", "2024-01-01T00:00:00"}) {
        engine::Preferences::SetString("d", text);
        EXPECT_EQ(SettingsDateTime("d", fallback).value(), MinDateTime()) << text;
    }
    EXPECT_EQ(FormatDateTime(MinDateTime()), "0001-01-01 00:00:00");
}

TEST_F(SettingsPropertyTest, GameSettingsDefaultMusicOffSoundOn) {
    EXPECT_EQ(GameSettings::bgmEnabled().key(), "bgmEnabled");
    EXPECT_FALSE(GameSettings::bgmEnabled().value());
    EXPECT_TRUE(GameSettings::audioEnabled().value());
    GameSettings::bgmEnabled().SetVal(true);
    ReloadPreferences();
    // Drops the settings made before the reload, so the value checked next is read from the store
    // anew.
    GameSettings::ResetStatics();
    EXPECT_TRUE(GameSettings::bgmEnabled().value());
}

}  // namespace
