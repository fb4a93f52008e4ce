/*
 * Scales each frame of summed sound up by kHeadroom and holds its peak at kCeiling. The gain
 * carries over between calls, so a stream can arrive in blocks of any size.
 */
#include "engine/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// At 44100 Hz this is about 0.00015 per frame, which leaves some 37% of the gap to full gain after
// kReleaseSeconds.
MixLimiter::MixLimiter(int sampleRate)
    : release_(1.0 - std::exp(-1.0 / (std::max(sampleRate, 1) * kReleaseSeconds))) {}

void MixLimiter::Process(int16_t* samples, size_t frames, int channels) {
    const size_t width = static_cast<size_t>(std::max(channels, 1));
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * width;
        int peak = 0;
        for (size_t c = 0; c < width; ++c) peak = std::max(peak, std::abs(int{frame[c]}));
        const double level = static_cast<double>(peak) * kHeadroom;
        // Every channel of a frame takes one gain, so the stereo image holds.
        const double needed = level > kCeiling ? kCeiling / level : 1.0;
        // A peak of 10000 gives level 40000 and needs a gain of 0.73, which applies from this very
        // frame.
        gain_ = needed < gain_ ? needed : gain_ + (1.0 - gain_) * release_;
        // A recovery step may overshoot what this frame allows.
        gain_ = std::min(gain_, needed);
        for (size_t c = 0; c < width; ++c) {
            const double v = static_cast<double>(frame[c]) * kHeadroom * gain_;
            frame[c] =
                static_cast<int16_t>(std::lround(std::clamp(v, -1.0 * kCeiling, 1.0 * kCeiling)));
        }
    }
}

}  // namespace engine
