#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack, decay to the sustain level, release at the end of the note; seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.6f;
    float release = 0.05f;
    float At(float t, float duration) const;
};

// One note: a wave gliding from hz to hzEnd, with vibrato and a bright second harmonic mixed in.
struct Tone {
    Wave wave = Wave::Sine;
    float hz = 440;
    float hzEnd = 0;  // 0: no glide
    float start = 0;  // seconds into the buffer
    float duration = 0.2f;
    float gain = 0.5f;
    Envelope env;
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the frequency
    float harmonic = 0;      // level of the octave above
};

// While one lives, buffers keep their length but make no samples, and clips made from them carry
// only their length: all that a host without a sound device needs of a sound.
class LengthOnly {
public:
    LengthOnly() { ++depth_; }
    ~LengthOnly() { --depth_; }
    LengthOnly(const LengthOnly&) = delete;
    LengthOnly& operator=(const LengthOnly&) = delete;
    static bool active() { return depth_ > 0; }
    static void ResetStatics() { depth_ = 0; }

private:
    static inline int depth_ = 0;
};

// A mono float mix. With wrap on, sound that runs past the end comes in again at the start,
// so a loop joins without a gap or a click. Under LengthOnly it holds no samples.
class Buffer {
public:
    explicit Buffer(float seconds, bool wrap = false);
    size_t frames() const { return frames_; }
    float seconds() const { return static_cast<float>(frames_) / kSampleRate; }
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    void Add(const Tone& tone);
    // The same as Add of each in turn, sample for sample, with the tones made in parallel.
    void AddAll(const std::vector<Tone>& tones);
    // A one-pole low-pass over the whole buffer.
    void LowPass(float cutoffHz);
    // A feedback echo (delay in seconds, each repeat `feedback` times the last).
    void Echo(float delay, float feedback);
    // Mixes other in at `at` seconds.
    void Mix(const Buffer& other, float at, float gain);

private:
    void Put(size_t index, float value);
    size_t frames_;
    std::vector<float> samples_;
    bool wrap_;
    uint32_t noise_ = 0x9E3779B9u;
};

float NoteHz(int midi);

// The mix scaled into 16-bit samples: the peak lands on `peak` of full scale (so nothing
// clips), with 4 ms fades at both ends unless the clip is a loop.
AudioClip ToClip(std::string name, const Buffer& buffer, float peak = 0.85f, bool loop = false);

}  // namespace engine::synth
