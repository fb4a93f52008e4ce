/*
 * Builds the sound bank once and measures the samples: loudness, offset, edges, the music's loop
 * seam, and equality between threaded and one-by-one synthesis. The fixture's tests look clips up
 * by name in the shared AudioClipRegistry, which the suite's set-up clears and fills. The two
 * plain tests call the synthesis functions and the slot list directly instead.
 */
#include "engine/audio/synth/SoundBank.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/MusicLoop.h"
#include "engine/audio/synth/SoundEffects.h"
#include "engine/audio/synth/Synth.h"

namespace engine {
namespace {

class SoundBankTest : public ::testing::Test {
protected:
    // Runs once for the suite, not once per test, so the tests share these clips and must only
    // read them.
    static void SetUpTestSuite() {
        AudioClipRegistry::ResetStatics();
        SoundBank::Build();
    }
    static std::vector<std::string> AllNames() {
        std::vector<std::string> names = SoundBank::SlotNames();
        for (const char* w :
             {"word_gold", "word_great", "word_excellent", "word_amazing", "word_unbelievable"})
            names.push_back(w);
        // The numbers run from 0 to the constant minus 1, so raising a constant also widens the
        // tests that use this list.
        for (int i = 0; i < synth::kClearSounds; ++i) names.push_back(fmt::format("clear_{0}", i));
        for (int i = 0; i < synth::kComboSounds; ++i) names.push_back(fmt::format("combo_{0}", i));
        return names;
    }
};

TEST_F(SoundBankTest, EverySoundExistsAudibleAndUnclipped) {
    for (const std::string& name : AllNames()) {
        SCOPED_TRACE(name);
        const AudioClip* clip = AudioClipRegistry::Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GT(clip->length(), 0.04f);
        EXPECT_LT(clip->length(), 30.0f);
        // The peak is taken as int because the absolute value of -32768 does not fit 16 bits.
        // Peaks from 8001 to 31128 pass, the upper limit being 0.95 of 32767.
        int peak = 0;
        double sum = 0;
        for (int16_t s : clip->samples) {
            peak = std::max(peak, std::abs(int(s)));
            sum += s;
        }
        EXPECT_GT(peak, 8000);                                   // audible
        EXPECT_LT(peak, 32767 * 0.95);                           // headroom: nothing clips
        EXPECT_LT(std::abs(sum / clip->samples.size()), 400.0);  // no offset
    }
}

TEST_F(SoundBankTest, EffectsFadeInAndOutWithoutClicks) {
    for (const std::string& name : AllNames()) {
        // The music repeats, so its ends need to match each other rather than be near zero; the
        // seam test below covers that.
        if (name == "BGM") continue;
        const AudioClip* clip = AudioClipRegistry::Find(name);
        ASSERT_NE(clip, nullptr);
        // Starting or stopping far from zero is a jump in the waveform, heard as a click. 200 is
        // about 0.6% of full scale.
        EXPECT_LT(std::abs(clip->samples.front()), 200) << name;
        EXPECT_LT(std::abs(clip->samples.back()), 200) << name;
    }
}

TEST_F(SoundBankTest, MusicIsALongSeamlessLoop) {
    const AudioClip* bgm = AudioClipRegistry::Find("BGM");
    ASSERT_NE(bgm, nullptr);
    EXPECT_GT(bgm->length(), 10.0f);
    // The jump from the last sample back to the first is no bigger than a typical step.
    const auto& s = bgm->samples;
    double meanStep = 0;
    for (size_t i = 1; i < s.size(); ++i) meanStep += std::abs(s[i] - s[i - 1]);
    meanStep /= s.size() - 1;
    // With a mean step of 100, for example, the limit is 650. The added 50 leaves some room when
    // the steps are tiny.
    EXPECT_LT(std::abs(s.front() - s.back()), 6 * meanStep + 50);
}

// The clips are made on several threads at once and the music's notes in parallel: each must
// come out sample for sample as when made alone, one note after the other.
TEST(SoundBankThreads, ParallelSynthesisMakesTheSamplesOfOneThreadExactly) {
    std::vector<std::function<AudioClip()>> makers = synth::SoundEffectMakers();
    // The music goes last to match the order of Synthesise, since clips and makers are paired by
    // index.
    makers.push_back(synth::MakeMusicLoop);
    const std::vector<AudioClip> clips = SoundBank::Synthesise();
    ASSERT_EQ(clips.size(), makers.size());
    // Stops before the music, which is checked by name here and by its notes below.
    for (size_t i = 0; i < makers.size() - 1; ++i) {
        const AudioClip alone = makers[i]();
        SCOPED_TRACE(alone.name);
        EXPECT_EQ(clips[i].name, alone.name);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the sample vectors.
        EXPECT_TRUE(clips[i].samples == alone.samples);
    }
    EXPECT_EQ(clips.back().name, "BGM");

    // The music's mix before its filter, against the notes added one by one.
    synth::Buffer serial(synth::MusicSeconds(), true), parallel(synth::MusicSeconds(), true);
    const std::vector<synth::Tone> tones = synth::MusicTones();
    // Makes sure that the comparison covers the noise wave too, not just the other waves.
    ASSERT_TRUE(std::any_of(tones.begin(), tones.end(),
                            [](const synth::Tone& t) { return t.wave == synth::Wave::Noise; }));
    for (const synth::Tone& tone : tones) serial.Add(tone);
    parallel.AddAll(tones);
    ASSERT_EQ(parallel.samples().size(), serial.samples().size());
    size_t differing = 0;
    // Bits are compared because as floats 0.0 equals -0.0 and a NaN differs from itself. Counting
    // the differences gives one failure instead of one per sample.
    for (size_t i = 0; i < serial.samples().size(); ++i)
        differing += std::bit_cast<uint32_t>(serial.samples()[i]) !=
                     std::bit_cast<uint32_t>(parallel.samples()[i]);
    EXPECT_EQ(differing, 0u);
}

TEST(SoundBankSlots, FollowTheAudioConfigurationOrder) {
    const std::vector<std::string> expected = {
        "BGM",    "btnClick", "btnShow",      "start",  "shapeSelect", "shapeDrop",    "shapeBack",
        "failed", "yeah",     "newHighScore", "timing", "collection",  "journeyFinish"};
    EXPECT_EQ(SoundBank::SlotNames(), expected);
}

}  // namespace
}  // namespace engine
