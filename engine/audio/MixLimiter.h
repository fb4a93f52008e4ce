#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The last stage of the mix. The channels are summed with headroom (each at 1/kHeadroom of its
// level, so the 16-bit sum has room for kHeadroom full-scale sounds at once); the limiter
// brings the sum back up by kHeadroom and, where that would pass kCeiling, lowers the gain at
// once and lets it recover over kReleaseSeconds. Music and sounds together never clip, and a
// mix that stays under the ceiling keeps its own level.
class MixLimiter {
public:
    static constexpr int kHeadroom = 4;
    static constexpr int kCeiling = 29204;  // -1 dBFS
    static constexpr double kReleaseSeconds = 0.15;

    explicit MixLimiter(int sampleRate);
    // Interleaved frames of `channels` samples, in place.
    void Process(int16_t* samples, size_t frames, int channels);
    double gain() const { return gain_; }

private:
    double release_;  // the part of the way back to 1 made per frame
    double gain_ = 1;
};

}  // namespace engine
