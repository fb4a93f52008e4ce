#include "engine/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::MixLimiter;

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Stereo frames of a sine at `amplitude` (of full scale) and `hz`, as the mixer sums it: at
// 1/kHeadroom of its level, added to what is there and saturated to 16 bits.
void AddSine(std::vector<int16_t>& mix, double amplitude, double hz, size_t from, size_t frames) {
    for (size_t f = from; f < from + frames && f * 2 < mix.size(); ++f) {
        const double v =
            amplitude * 32767.0 * std::sin(2 * kPi * hz * static_cast<double>(f) / kRate);
        const int add = static_cast<int>(std::lround(v / MixLimiter::kHeadroom));
        for (size_t c = 0; c < 2; ++c) {
            int16_t& s = mix[f * 2 + c];
            s = static_cast<int16_t>(std::clamp(s + add, -32768, 32767));
        }
    }
}

int Peak(const std::vector<int16_t>& mix, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from * 2; i < std::min(to * 2, mix.size()); ++i)
        peak = std::max(peak, std::abs(int{mix[i]}));
    return peak;
}

TEST(MixLimiter, AMixUnderTheCeilingComesBackAtItsOwnLevel) {
    std::vector<int16_t> mix(2 * kRate / 2);
    AddSine(mix, 0.25, 440, 0, kRate / 2);  // the music at its quarter volume
    AddSine(mix, 0.5, 880, 2000, 8000);     // and a sound over it: 0.75 at most
    std::vector<int16_t> expected = mix;
    for (int16_t& s : expected) s = static_cast<int16_t>(s * MixLimiter::kHeadroom);
    MixLimiter limiter(kRate);
    limiter.Process(mix.data(), mix.size() / 2, 2);
    EXPECT_EQ(mix, expected);
    EXPECT_EQ(limiter.gain(), 1.0);
}

// Music and three loud sounds at once reach 2.5 times full scale: a plain sum clips, the
// limited one stays under the ceiling, and once they are over the music comes back whole.
TEST(MixLimiter, LoudSoundsTogetherNeverClipAndTheGainComesBack) {
    const size_t frames = kRate;  // one second, a block of 1024 frames at a time
    std::vector<int16_t> mix(2 * frames);
    AddSine(mix, 0.25, 440, 0, frames);
    for (size_t k = 0; k < 3; ++k) AddSine(mix, 0.75, 600 + 200.0 * k, 4410 + 300 * k, 8820);
    std::vector<int16_t> plain = mix;
    int clipped = 0;
    for (int16_t s : plain) clipped += std::abs(s * MixLimiter::kHeadroom) >= 32767;
    ASSERT_GT(clipped, 100) << "the fixture must clip without the limiter";

    MixLimiter limiter(kRate);
    for (size_t at = 0; at < frames; at += 1024)
        limiter.Process(mix.data() + at * 2, std::min<size_t>(1024, frames - at), 2);
    EXPECT_LE(Peak(mix), MixLimiter::kCeiling);
    // The sounds end at 0.31 s; half a second later the music is at its level again.
    const int musicPeak = static_cast<int>(0.25 * 32767);
    EXPECT_NEAR(Peak(mix, frames - 4410), musicPeak, musicPeak * 0.01);
    EXPECT_GT(limiter.gain(), 0.99);
}

TEST(MixLimiter, MonoAndSilenceAreHandled) {
    std::vector<int16_t> mono(1000, 20000);  // 80 000 after the headroom comes back
    MixLimiter limiter(kRate);
    limiter.Process(mono.data(), mono.size(), 1);
    EXPECT_LE(Peak(mono), MixLimiter::kCeiling);
    std::vector<int16_t> silence(2000, 0);
    limiter.Process(silence.data(), 1000, 2);
    EXPECT_EQ(Peak(silence), 0);
}

}  // namespace
