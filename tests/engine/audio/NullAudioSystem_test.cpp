/*
 * Checks the bookkeeping of the silent audio backend: which voice a play takes, how volumes are
 * clamped, what is recorded and how far that record may grow. Each backend test builds its own
 * NullAudioSystem, so voices and records start fresh. The last test works on the process-wide
 * current system instead and sets it back to null when done.
 */
#include "engine/audio/NullAudioSystem.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The name is what played() and music() report, so the tests tell clips apart by it; the samples
// are plain silence.
AudioClip Clip(const char* name) {
    AudioClip c;
    c.name = name;
    c.samples.assign(100, 0);
    return c;
}

TEST(NullAudioSystem, AnyVoicePicksTheFirstFreeOneAndRecords) {
    NullAudioSystem audio;
    AudioClip a = Clip("a"), b = Clip("b");
    EXPECT_EQ(audio.Play(a, AudioSystem::kAnyVoice, 0.5f, false), 0);
    EXPECT_EQ(audio.Play(b, AudioSystem::kAnyVoice, 2.0f, true), 1);
    audio.Stop(0);
    EXPECT_FALSE(audio.IsPlaying(0));
    // Voice 0 was stopped above while voice 1 still holds its loop, so the first free voice is 0
    // again.
    EXPECT_EQ(audio.Play(b, AudioSystem::kAnyVoice, -1.0f, false), 0);
    ASSERT_EQ(audio.played().size(), 3u);
    EXPECT_EQ(audio.played()[1].clip, "b");
    EXPECT_FLOAT_EQ(audio.played()[1].volume, 1.0f);  // clamped
    EXPECT_TRUE(audio.played()[1].loop);
    EXPECT_FLOAT_EQ(audio.played()[2].volume, 0.0f);
}

// Found by the soak run: the record of plays grew with every sound of every game.
TEST(NullAudioSystem, TheRecordKeepsTheNewestPlaysAndStaysBounded) {
    NullAudioSystem audio;
    AudioClip a = Clip("a"), b = Clip("b");
    // Five times kRecentPlays is well past the upper bound of twice that, so old plays must have
    // been dropped by the end. The last play alone uses b, which shows that the newest entry
    // survives.
    const size_t plays = 5 * NullAudioSystem::kRecentPlays;
    for (size_t i = 0; i < plays; ++i) audio.Play(i + 1 == plays ? b : a, 0, 1, false);
    EXPECT_GE(audio.played().size(), NullAudioSystem::kRecentPlays);
    EXPECT_LE(audio.played().size(), 2 * NullAudioSystem::kRecentPlays);
    EXPECT_EQ(audio.played().back().clip, "b");
}

TEST(NullAudioSystem, VolumesClampAndUnknownVoicesAreIgnored) {
    NullAudioSystem audio;
    AudioClip a = Clip("a");
    int v = audio.Play(a, 3, 1, false);
    EXPECT_EQ(v, 3);
    audio.SetVolume(v, 0.25f);
    EXPECT_FLOAT_EQ(audio.VolumeOf(v), 0.25f);
    audio.SetVolume(99, 0.5f);  // nothing there
    audio.Stop(-5);
    EXPECT_FALSE(audio.IsPlaying(99));
    audio.SetListenerVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.ListenerVolume(), 1.0f);
    audio.PlayMusic(a, 0.25f);
    EXPECT_EQ(audio.music(), "a");
    audio.StopMusic();
    EXPECT_TRUE(audio.music().empty());
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(v));
}

TEST(AudioSystemCurrent, FallsBackToSilence) {
    AudioSystem::SetCurrent(nullptr);
    AudioClip a = Clip("a");
    EXPECT_GE(AudioSystem::Current().Play(a, AudioSystem::kAnyVoice, 1, false), 0);
    NullAudioSystem mine;
    AudioSystem::SetCurrent(&mine);
    EXPECT_EQ(&AudioSystem::Current(), &mine);
    // mine is a local, so it must stop being the current system before it goes out of scope, or a
    // later Current() would hand out a dead object.
    AudioSystem::SetCurrent(nullptr);
}

}  // namespace
}  // namespace engine
