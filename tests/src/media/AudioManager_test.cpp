/*
 * Drives AudioManager on a simulated clock against an output that only records what is played, so
 * timing, source pooling and volumes can be checked without sound. Tests write the preferences
 * they need, call Manager() to create and start the singleton, play clips, and advance the host to
 * the moment of interest. A pooled sound shows in two places: the output's list of plays and the
 * manager's using and idle source lists. Preferences and statics are reset around each test,
 * because they would otherwise carry over to the next.
 */
#include "src/media/AudioManager.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioSystem.h"
#include "engine/host/TestHost.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "src/media/AudioSource.h"
#include "src/persistence/GameSettings.h"

namespace {

using FrameWork::AudioChannel;
using FrameWork::AudioManager;

engine::AudioClip MakeClip(const std::string& name, double seconds) {
    engine::AudioClip clip;
    clip.name = name;
    // At 1000 samples a second the sample count equals the length in milliseconds, so 0.2 s makes
    // 200 silent samples.
    clip.sampleRate = 1000;
    clip.samples.assign(static_cast<size_t>(seconds * 1000), 0);
    return clip;
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // Process id and counter together give each test its own directory, even when several test
        // processes run at once.
        dir_ = std::filesystem::temp_directory_path() /
               ("tilevo_audio_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
        engine::Paths::SetPersistentDataPath(dir_);
        engine::Preferences::ResetStatics();
        FrameWork::GameSettings::ResetStatics();
        AudioManager::ResetStatics();
        engine::AudioSystem::SetCurrent(&output_);
    }
    void TearDown() override {
        // output_ dies with the fixture, so the global pointer to it is cleared first.
        engine::AudioSystem::SetCurrent(nullptr);
        FrameWork::GameSettings::ResetStatics();
        engine::Preferences::ResetStatics();
        engine::Paths::ResetStatics();
        std::filesystem::remove_all(dir_);
    }
    // Preferences that a test presets must be written before this call, as the manager takes its
    // switches from them when it starts.
    AudioManager* Manager() {
        AudioManager* m = AudioManager::Instance();
        host_.Step();  // its start step
        return m;
    }

    std::filesystem::path dir_;
    engine::NullAudioSystem output_;
    engine::TestHost host_;
    engine::AudioClip click_ = MakeClip("click", 0.2);
    engine::AudioClip music_ = MakeClip("music", 2.0);
};

TEST_F(AudioManagerTest, SwitchesStartFromThePreferencesAndWriteThrough) {
    engine::Preferences::SetInt("bgmEnabled", 1);
    engine::Preferences::SetInt("audioEnabled", 0);
    AudioManager* m = Manager();
    EXPECT_TRUE(m->BgmEnabled());
    EXPECT_FALSE(m->AudioEnabled());

    std::vector<std::pair<std::string, bool>> raised;
    engine::ScopedConnection c73 = AudioManager::onBgmEnabledChange.Connect([&](bool v) {
        raised.push_back({"bgm", v});
    });
    engine::ScopedConnection c74 = AudioManager::onAudioEnabledChange.Connect([&](bool v) {
        raised.push_back({"audio", v});
    });
    m->SetBgmEnabled(false);
    m->SetAudioEnabled(true);
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, bool>>{{"bgm", false}, {"audio", true}}));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Preferences::GetInt("bgmEnabled", -1), 0);
    EXPECT_EQ(engine::Preferences::GetInt("audioEnabled", -1), 1);
}

TEST_F(AudioManagerTest, EffectsOffPrepareNoSourceAndMissingClipsPlayNothing) {
    AudioManager* m = Manager();
    m->PlayAudio(&click_);
    const int voice = output_.played()[0].voice;
    m->SetAudioEnabled(false);
    m->PlayAudio(&click_);
    // The sound already on goes on; the new one prepares nothing.
    EXPECT_TRUE(output_.IsPlaying(voice));
    EXPECT_EQ(m->usingAudioSources.size(), 1u);
    EXPECT_TRUE(m->idleAudioSources.empty());
    m->SetAudioEnabled(true);
    m->PlayAudio(nullptr);
    EXPECT_EQ(m->usingAudioSources.size(), 1u);
    EXPECT_EQ(output_.played().size(), 1u);
}

TEST_F(AudioManagerTest, PooledSoundsOverlapAndComeBackAfterTheirLengthPlusATenth) {
    AudioManager* m = Manager();
    m->SetAudioVolume(0.5f);
    m->PlayAudio(&click_);
    m->PlayAudio(&click_);
    ASSERT_EQ(m->usingAudioSources.size(), 2u);
    ASSERT_EQ(output_.played().size(), 2u);
    EXPECT_NE(output_.played()[0].voice, output_.played()[1].voice);
    EXPECT_FLOAT_EQ(output_.played()[0].volume, 0.5f);
    EXPECT_FALSE(output_.played()[0].loop);

    host_.Advance(0.28);  // 0.2 s clip + 0.1 s is not over yet
    EXPECT_EQ(m->usingAudioSources.size(), 2u);
    // 0.32 s in total passes the 0.3 s limit, and both sources return stopped and without a clip.
    host_.Advance(0.04);
    EXPECT_TRUE(m->usingAudioSources.empty());
    EXPECT_EQ(m->idleAudioSources.size(), 2u);
    EXPECT_FALSE(m->idleAudioSources.front()->isPlaying());
    EXPECT_EQ(m->idleAudioSources.front()->clip, nullptr);

    // The pool grows to the largest number of sounds at once, never beyond.
    m->PlayAudio(&click_);
    EXPECT_EQ(m->idleAudioSources.size(), 1u);
    EXPECT_EQ(m->usingAudioSources.size(), 1u);
}

TEST_F(AudioManagerTest, RecyclingNeverStopsAVoiceThatAnotherSoundTookOver) {
    AudioManager* m = Manager();
    engine::AudioClip longer = MakeClip("longer", 1.0);
    m->PlayAudio(&click_);
    const int voice = output_.played()[0].voice;
    host_.Advance(0.22);
    output_.Stop(voice);  // the output ends the sound by itself and frees its voice
    m->PlayAudio(&longer);
    // The case only arises if the freed voice number is handed out again, so the test first makes
    // sure of that. At 0.32 s the first source is recycled while its old number belongs to the
    // longer clip, which must play on.
    ASSERT_EQ(output_.played()[1].voice, voice);
    host_.Advance(0.1);  // the first sound's source is recycled now
    EXPECT_EQ(m->idleAudioSources.size(), 1u);
    EXPECT_TRUE(output_.IsPlaying(voice));
}

TEST_F(AudioManagerTest, DelayedSoundWaitsItsMillisecondsOnAPreparedSource) {
    AudioManager* m = Manager();
    m->PlayAudio(&click_, 1500);
    // The source is taken at once, not when the delay ends, so a waiting sound already counts as
    // in use.
    EXPECT_EQ(m->usingAudioSources.size(), 1u);
    host_.Advance(1.48);
    EXPECT_TRUE(output_.played().empty());
    host_.Advance(0.04);
    ASSERT_EQ(output_.played().size(), 1u);
    EXPECT_EQ(output_.played()[0].clip, "click");
}

TEST_F(AudioManagerTest, ACancelledDelayedSoundNeverPlaysAndItsSourceGoesBackToThePool) {
    AudioManager* m = Manager();
    const uint64_t waiting = m->PlayAudio(&click_, 500);
    const uint64_t now = m->PlayAudio(&click_);
    ASSERT_NE(waiting, 0u);
    ASSERT_EQ(output_.played().size(), 1u);
    m->CancelWaiting(waiting);
    EXPECT_EQ(m->usingAudioSources.size(), 1u);
    EXPECT_EQ(m->idleAudioSources.size(), 1u);
    // A ticket that already plays, or one never given, changes nothing.
    m->CancelWaiting(now);
    m->CancelWaiting(waiting + 100);
    EXPECT_EQ(m->usingAudioSources.size(), 1u);
    host_.Advance(1.0);
    // One second later the cancelled sound has still not started, and both sources are idle: one
    // from the cancel, one from its normal recycling at 0.3 s.
    EXPECT_EQ(output_.played().size(), 1u);
    EXPECT_TRUE(m->usingAudioSources.empty());
    EXPECT_EQ(m->idleAudioSources.size(), 2u);

    // Once its delay is over a sound is no longer waiting: cancelling it is too late.
    const uint64_t late = m->PlayAudio(&click_, 100);
    host_.Advance(0.15);
    // The delay ended at 0.1 s, so the ticket no longer cancels anything and the 0.2 s clip plays
    // on.
    m->CancelWaiting(late);
    EXPECT_EQ(output_.played().size(), 2u);
    EXPECT_TRUE(output_.IsPlaying(output_.played().back().voice));
}

TEST_F(AudioManagerTest, ChannelSoundsUseTheirDedicatedSourceAndANewerOneIsNotCutShort) {
    AudioManager* m = Manager();
    engine::AudioClip longer = MakeClip("longer", 1.0);
    m->PlayAudio(&click_, 0, AudioChannel::UIClick);
    EXPECT_TRUE(m->usingAudioSources.empty());
    // The first sound is due for recycling at 0.3 s; the longer one starts at 0.1 s and is due at
    // 0.1 + 1.0 + 0.1 = 1.2 s. The checks fall at 0.4 s and 1.25 s, so the first timer must leave
    // the shared source alone and the second must clear it.
    host_.Advance(0.1);
    m->PlayAudio(&longer, 0, AudioChannel::UIClick);
    FrameWork::AudioSource* channel = m->AudioChannelsSource[0];
    host_.Advance(0.3);  // the first sound's recycle time has passed
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_EQ(channel->clip, &longer);
    host_.Advance(0.85);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(channel->clip, nullptr);
    // A channel keeps its source for itself, so nothing enters the pool.
    EXPECT_TRUE(m->idleAudioSources.empty());
}

TEST_F(AudioManagerTest, LoopKeepsItsTimeOrRunsUntilStopped) {
    AudioManager* m = Manager();
    m->PlayAudio_Loop(&click_, 1000);
    ASSERT_EQ(output_.played().size(), 1u);
    EXPECT_TRUE(output_.played()[0].loop);
    // A timed loop ends at its 1000 ms without the extra tenth a single sound gets: it is in use
    // at 0.98 s and gone at 1.02 s.
    host_.Advance(0.98);
    EXPECT_EQ(m->usingAudioSources.size(), 1u);
    host_.Advance(0.04);
    EXPECT_TRUE(m->usingAudioSources.empty());
    EXPECT_FALSE(output_.IsPlaying(output_.played()[0].voice));  // a loop is stopped

    // A length of 0 sets no end, so after 10 s the loop still holds its source.
    m->PlayAudio_Loop(&click_, 0);
    host_.Advance(10);
    EXPECT_EQ(m->usingAudioSources.size(), 1u);
    EXPECT_TRUE(m->usingAudioSources[0]->isPlaying());
}

TEST_F(AudioManagerTest, MusicFollowsItsSwitchAndClip) {
    engine::Preferences::SetInt("bgmEnabled", 1);
    AudioManager* m = Manager();
    m->SetBgmEnabled(false);
    m->SetBgmEnabled(true);  // no clip: nothing to play
    EXPECT_EQ(output_.music(), "");

    m->PlayBgm(&music_);
    EXPECT_EQ(output_.music(), "music");
    // Switching off keeps the clip on the source, which is how switching on can start it again.
    m->SetBgmEnabled(false);
    EXPECT_EQ(output_.music(), "");
    m->SetBgmEnabled(true);
    EXPECT_EQ(output_.music(), "music");

    m->StopBgm();
    EXPECT_EQ(output_.music(), "");
    // StopBgm drops the clip as well, so turning the switch off and on afterwards would bring
    // nothing back.
    EXPECT_EQ(m->BgmAudio->clip, nullptr);

    m->SetBgmEnabled(false);
    m->PlayBgm(&music_);  // kept on the source, not played while music is off
    EXPECT_EQ(output_.music(), "");
    m->SetBgmEnabled(true);
    EXPECT_EQ(output_.music(), "music");
}

// A volume as passed in and as it must be kept after clamping to the range 0 to 1.
struct VolumeCase {
    float set;
    float stored;
};

class AudioVolumeTest : public AudioManagerTest,
                        public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolumeTest, VolumesAreClampedAndReachTheOutput) {
    const VolumeCase c = GetParam();
    engine::Preferences::SetInt("bgmEnabled", 1);
    AudioManager* m = Manager();
    // Music and sound start before the volumes change, so the checks cover voices already playing.
    m->PlayBgm(&music_);
    m->PlayAudio(&click_);
    const int voice = output_.played().back().voice;

    m->SetTotalVolume(c.set);
    m->SetBgmVolume(c.set);
    m->SetAudioVolume(c.set);
    EXPECT_FLOAT_EQ(m->TotalVolume(), c.stored);
    EXPECT_FLOAT_EQ(m->BgmVolume(), c.stored);
    EXPECT_FLOAT_EQ(m->AudioVolume(), c.stored);
    EXPECT_FLOAT_EQ(output_.ListenerVolume(), c.stored);
    EXPECT_FLOAT_EQ(output_.musicVolume(), c.stored);
    // The total volume goes to the listener alone: with 0.25 for all three the voice reads 0.25,
    // not 0.25 * 0.25.
    EXPECT_FLOAT_EQ(output_.VolumeOf(voice), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Clamp, AudioVolumeTest,
                         ::testing::Values(VolumeCase{1.5f, 1}, VolumeCase{-0.2f, 0},
                                           VolumeCase{0.25f, 0.25f}));

}  // namespace
