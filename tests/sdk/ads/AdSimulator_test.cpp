/*
 * Tests simulated ads from their settings up to the answers a game hears: reading and overriding
 * settings, seeded draws, timers, the ad screen, and loads through the mediation SDK.
 * AdSimulator::Current() keeps the settings it has read, so a test writes its local file before
 * the first call or calls ResetStatics to have it read again. Timers and ads move on when a test
 * steps or advances host_, so latencies and countdowns need no real waiting. Much of the state is
 * static, and the fixture resets it around each test.
 */
#include "sdk/ads/AdSimulator.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/host/TestHost.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/ads/mediation/MediationSdk.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using adsim::AdKind;
using adsim::AdSimulator;

class AdSimulatorTest : public ::testing::Test {
protected:
    AdSimulatorTest() {
        host_.FreshProcess();
        // The data folder is this test's.
        engine::Paths::SetPersistentDataPath(folder_.Path());
        engine::Application::ResetStatics();
    }
    // The constructor points the data path into this fixture's folder and one test turns the seed
    // override on; both are undone here so that later tests in the process don't inherit them.
    ~AdSimulatorTest() override {
        engine::StaticResets::ResetAll();
        engine::Random::SetClockSeedOverride(false);
        engine::Paths::ResetStatics();
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before Current() reads it.
    void WriteLocal(const std::string& text) {
        std::ofstream(folder_.Path() / "AdSimulator.json") << text;
    }

    // Declared before host_ and therefore destroyed after it, so the folder outlives the host.
    engine::testing::TempFolder folder_;
    engine::TestHost host_;
};

TEST_F(AdSimulatorTest, TheShippedSettingsFillMostLoadsWithinOneToThreeSeconds) {
    const auto& s = AdSimulator::Current();
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen}) {
        EXPECT_GE(s[kind].fill, 0.8) << adsim::KindName(kind);
        EXPECT_GE(s[kind].latency.min, 1.0);
        EXPECT_LE(s[kind].latency.max, 3.0);
        EXPECT_EQ(s[kind].watch, adsim::Watch::Manual);
    }
    EXPECT_EQ(s[AdKind::Rewarded].duration, 10);
    // With no local file in the data folder the shipped settings apply silently; a missing file is
    // not reported.
    EXPECT_FALSE(host_.log().Contains("[AdSimulator]"));
}

TEST_F(AdSimulatorTest, TheDataFolderFileOverridesWhatItNames) {
    // Overrides work field by field: the duration left out here, and the interstitial section,
    // keep their shipped values. A single latency number sets both ends of the range, so 0.5
    // becomes 0.5 to 0.5.
    WriteLocal(R"({"rewarded": {"fill": 1.0, "latency": 0.5, "watch": "full"}})");
    const auto& s = AdSimulator::Current();
    EXPECT_EQ(s[AdKind::Rewarded].fill, 1.0);
    EXPECT_EQ(s[AdKind::Rewarded].latency.min, 0.5);
    EXPECT_EQ(s[AdKind::Rewarded].latency.max, 0.5);
    EXPECT_EQ(s[AdKind::Rewarded].watch, adsim::Watch::Full);
    EXPECT_EQ(s[AdKind::Rewarded].duration, 10);  // shipped
    EXPECT_EQ(s[AdKind::Interstitial].fill, 0.9);
}

// The parameter is the text of the local file.
class BadFileTest : public AdSimulatorTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadFileTest, GivesOneLogLineAndTheShippedSettings) {
    WriteLocal(GetParam());
    const auto& s = AdSimulator::Current();
    EXPECT_EQ(s[AdKind::Rewarded].fill, 0.85);
    EXPECT_EQ(s[AdKind::Interstitial].latency.max, 3.0);
    EXPECT_EQ(host_.log().Count("[AdSimulator]"), 1u);
    (void)AdSimulator::Current();
    // Asking again adds no second line, since the outcome of the first read is kept.
    EXPECT_EQ(host_.log().Count("[AdSimulator]"), 1u);
}

// A link to /dev/zero used to be read for ever; a folder or deep nesting reached the parser.
TEST_F(AdSimulatorTest, ALocalFileThatIsNoFileOrTooDeepGivesOneLine) {
    for (const char* kind : {"a link to /dev/zero", "a directory", "deep nesting"}) {
        const auto file = folder_.Path() / "AdSimulator.json";
        // Clears what the previous round left. For the link this removes the link itself, not the
        // device it points to.
        std::filesystem::remove_all(file);
        std::filesystem::create_directories(file.parent_path());
        const std::string k = kind;
        if (k == "a link to /dev/zero") std::filesystem::create_symlink("/dev/zero", file);
        if (k == "a directory") std::filesystem::create_directory(file);
        // The brackets balance, so the text is well-formed JSON nested 5000 levels deep.
        if (k == "deep nesting")
            std::ofstream(file) << std::string(5000, '[') + std::string(5000, ']');
        // Forgets the settings of the previous round so that the file is read again; with the log
        // cleared too, the count below belongs to this kind alone.
        AdSimulator::ResetStatics();
        host_.log().Clear();
        EXPECT_EQ(AdSimulator::Current()[AdKind::Rewarded].fill, 0.85) << kind;
        EXPECT_EQ(host_.log().Count("[AdSimulator]"), 1u) << kind;
    }
}

// In turn: broken syntax, a fill of the wrong type, a fill above 1, a latency range with its ends
// swapped, an unknown watch word, an unknown section, and an array where an object belongs.
INSTANTIATE_TEST_SUITE_P(Files, BadFileTest,
                         ::testing::Values("{not json", R"({"rewarded": {"fill": "all"}})",
                                           R"({"rewarded": {"fill": 1.5}})",
                                           R"({"rewarded": {"latency": [3, 1]}})",
                                           R"({"banner": {"watch": "sometimes"}})",
                                           R"({"popup": {}})", R"([1, 2])"));

TEST_F(AdSimulatorTest, DrawsRepeatUnderTheRunsSeed) {
    // A run seeds the clock-seeded generators from its seed; each run starts over.
    auto draws = [](uint32_t seed) {
        engine::Random::SetClockSeedOverride(true, seed);
        // Comes after the seed is set and before the first draw, so each run draws from a
        // generator started under its own seed.
        AdSimulator::ResetStatics();
        std::vector<double> out;
        for (int i = 0; i < 5; ++i) out.push_back(AdSimulator::Draw());
        return out;
    };
    const auto first = draws(7);
    EXPECT_EQ(draws(7), first);
    EXPECT_NE(draws(8), first);
}

TEST_F(AdSimulatorTest, TimersRunInTimeOrderOnTheFrameClock) {
    std::vector<int> ran;
    AdSimulator::After(0.5, [&] { ran.push_back(2); });
    AdSimulator::After(0.2, [&] {
        ran.push_back(1);
        // A zero delay set from inside a timer still runs within the same Advance: by 0.25 s both
        // 1 and 3 have run, and 2 waits for its 0.5 s.
        AdSimulator::After(0, [&] { ran.push_back(3); });
    });
    host_.Advance(0.25);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    host_.Advance(0.3);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(AdSimulator::Pending(), 0u);
}

class AdScreenTest : public AdSimulatorTest {
protected:
    struct Heard {
        int clicks = 0, rewards = 0, closes = 0;
    };
    // The handlers are given by position as click, reward, close, and they hold references, so
    // heard must live as long as the ad can call them.
    adsim::AdScreenHandlers Handlers(Heard& heard) {
        return {[&heard] { ++heard.clicks; }, [&heard] { ++heard.rewards; },
                [&heard] { ++heard.closes; }};
    }
    bool CloseShown() { return host_.Find(adsim::AdScreen::kCloseButton) != nullptr; }
};

TEST_F(AdScreenTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    engine::NullAudioSystem audio;
    engine::AudioSystem::SetCurrent(&audio);
    Heard heard;
    ASSERT_TRUE(adsim::AdScreen::Present({AdKind::Interstitial, "Northpeak Media", "game_over", 3},
                                         Handlers(heard)));
    host_.Step();
    EXPECT_FALSE(CloseShown());
    // The game's time scale is 0 while the ad shows, yet the countdown below still finishes, so it
    // can't depend on scaled time.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(audio.Paused());
    EXPECT_TRUE(engine::Application::IsPaused());
    // Has no effect during the countdown; the ad is still showing afterwards.
    adsim::AdScreen::Close();
    EXPECT_TRUE(adsim::AdScreen::Showing());
    // The action button reports a click without closing the ad.
    host_.TapObject(adsim::AdScreen::kActionButton);
    EXPECT_EQ(heard.clicks, 1);
    host_.Advance(3);
    ASSERT_TRUE(CloseShown());
    host_.TapObject(adsim::AdScreen::kCloseButton);
    EXPECT_FALSE(adsim::AdScreen::Showing());
    EXPECT_EQ(heard.closes, 1);
    EXPECT_EQ(heard.rewards, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(audio.Paused());
    EXPECT_FALSE(engine::Application::IsPaused());
    // audio lives on this test's stack, so the global pointer to it has to be cleared before the
    // test returns.
    engine::AudioSystem::SetCurrent(nullptr);
}

TEST_F(AdScreenTest, ARewardedVideoClosesAnyTimeAndRewardsAtTheEnd) {
    Heard early;
    adsim::AdScreen::Present({AdKind::Rewarded, "Lumen Exchange", "revive", 4}, Handlers(early));
    host_.Advance(1);
    ASSERT_TRUE(CloseShown());
    host_.TapObject(adsim::AdScreen::kCloseButton);
    EXPECT_EQ(early.rewards, 0);
    EXPECT_EQ(early.closes, 1);

    Heard full;
    adsim::AdScreen::Present({AdKind::Rewarded, "Lumen Exchange", "revive", 4}, Handlers(full));
    // Just past the 4 seconds. The reward comes when the video ends, not on closing: the ad still
    // shows, and the tap on close adds no second reward.
    host_.Advance(4.1);
    EXPECT_EQ(full.rewards, 1);
    EXPECT_TRUE(adsim::AdScreen::Showing());
    host_.TapObject(adsim::AdScreen::kCloseButton);
    EXPECT_EQ(full.rewards, 1);
    EXPECT_EQ(full.closes, 1);
}

TEST_F(AdScreenTest, ASecondAdIsRefusedWhileOneShows) {
    Heard first, second;
    ASSERT_TRUE(adsim::AdScreen::Present({AdKind::Rewarded, "A", "revive", 2}, Handlers(first)));
    EXPECT_FALSE(
        adsim::AdScreen::Present({AdKind::Interstitial, "B", "game_over", 2}, Handlers(second)));
    // The refused ad leaves the first one in place.
    EXPECT_EQ(adsim::AdScreen::Showing()->network, "A");
}

TEST_F(AdScreenTest, TheSimulatedViewerWatchesOrLeavesEarly) {
    Heard full, early;
    adsim::AdScreen::Present({AdKind::Rewarded, "A", "revive", 2, adsim::Watch::Full},
                             Handlers(full));
    // Nobody taps here: a full watch earns the reward and closes by itself, which also leaves room
    // for the next ad. The early leaver is gone by 1.1 of 2 seconds, without a reward.
    host_.Advance(2.1);
    EXPECT_EQ(full.rewards, 1);
    EXPECT_EQ(full.closes, 1);
    adsim::AdScreen::Present({AdKind::Rewarded, "A", "revive", 2, adsim::Watch::CloseEarly},
                             Handlers(early));
    host_.Advance(1.1);
    EXPECT_EQ(early.rewards, 0);
    EXPECT_EQ(early.closes, 1);
}

TEST_F(AdSimulatorTest, ALoadAnswersAfterItsLatencyAndAnEmptyFillFails) {
    auto& s = AdSimulator::Current();
    // Current() returns a reference, so these edits change the settings the SDK works with; they
    // come before Start and the loads. Equal ends turn a random latency into a fixed one.
    s.startLatency = {0.1, 0.1};
    s[AdKind::Interstitial].latency = {1.5, 1.5};
    s[AdKind::Interstitial].fill = 1;  // the shipped fill would make the answer a draw
    s[AdKind::Rewarded].latency = {0.5, 0.5};
    s[AdKind::Rewarded].fill = 0;
    mediation::Sdk::Start();
    host_.Advance(0.2);
    ASSERT_TRUE(mediation::Sdk::IsStarted());
    std::vector<std::string> answers;
    engine::ScopedConnection loaded = mediation::Sdk::Interstitial().onLoaded.Connect(
        [&](const std::string& unit, const mediation::AdInfo& info) {
            answers.push_back(unit + " " + info.adFormat);
        });
    engine::ScopedConnection failed = mediation::Sdk::Rewarded().onLoadFailed.Connect(
        [&](const std::string& unit, const mediation::ErrorInfo& e) {
            answers.push_back(unit + " " + std::string(mediation::ErrorCodeName(e.code)));
        });
    mediation::Sdk::LoadInterstitial("i");
    mediation::Sdk::LoadRewarded("r");
    // Both loads start together, with answers due after 0.5 s and 1.5 s. After 1.0 s only the
    // rewarded one has answered, and a fill of 0 makes that a failure; after 1.6 s the
    // interstitial has loaded too. The order follows the latencies, not the calls.
    host_.Advance(1.0);
    EXPECT_EQ(answers, std::vector<std::string>{"r NoFill"});
    EXPECT_FALSE(mediation::Sdk::IsInterstitialReady("i"));
    host_.Advance(0.6);
    EXPECT_EQ(answers, (std::vector<std::string>{"r NoFill", "i INTER"}));
    EXPECT_TRUE(mediation::Sdk::IsInterstitialReady("i"));
}

}  // namespace
