/*
 * Renders tones into float buffers and turns a finished buffer into a 16-bit clip. A Tone becomes
 * samples through its wave, pitch glide and Envelope, and Put adds them to the mix, wrapping or
 * dropping what runs past the end. Noise comes from a generator state kept in each Buffer, so the
 * same calls in the same order give the same samples. While a LengthOnly lives, new buffers hold
 * no samples, and the steps after that do no work but still pass on the frame count.
 */
#include "engine/audio/synth/Synth.h"
#include "engine/core/Threads.h"

#include "engine/core/StaticResets.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace engine::synth {

namespace {
constexpr double kTau = 6.283185307179586;

// A xorshift step: a nonzero state never becomes zero, while zero would stay zero for good.
uint32_t NextNoise(uint32_t noise) {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return noise;
}

// Phase counts cycles, and only its fraction matters. The triangle runs from -1 at 0 through 0 at
// 0.25 to 1 at 0.5. Noise ignores the phase and moves the state on by one draw per call.
float WaveAt(Wave wave, double phase, uint32_t& noise) {
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTau * p));
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Square:
            return p < 0.5 ? 0.7f : -0.7f;
        case Wave::Saw:
            return static_cast<float>(2 * p - 1) * 0.8f;
        case Wave::Noise:
            noise = NextNoise(noise);
            return static_cast<float>(noise) / 2147483648.0f - 1.0f;
    }
    return 0;
}
}  // namespace

// With attack 0.01, decay 0.08 and sustain 0.7, the level at 0.05 s is 1 - 0.3 * 0.04 / 0.08 =
// 0.85. A zero decay or release never reaches its division, because the test before it already
// fails or returns.
float Envelope::At(float t, float duration) const {
    if (t < 0 || t > duration + release) return 0;
    float level;
    if (t < attack) {
        level = attack > 0 ? t / attack : 1;
    } else if (t < attack + decay) {
        level = 1 - (1 - sustain) * (t - attack) / decay;
    } else {
        level = sustain;
    }
    if (t > duration) level *= 1 - (t - duration) / release;
    return std::max(level, 0.0f);
}

Buffer::Buffer(float seconds, bool wrap)
    : frames_(static_cast<size_t>(std::max(seconds, 0.0f) * kSampleRate)),
      samples_(LengthOnly::active() ? 0 : frames_, 0.0f),
      wrap_(wrap) {}

// On a wrapped buffer of 100 samples, index 250 lands on 50. The check for empty also keeps the
// remainder from dividing by zero.
void Buffer::Put(size_t index, float value) {
    if (samples_.empty()) return;
    if (index >= samples_.size()) {
        if (!wrap_) return;
        index %= samples_.size();
    }
    samples_[index] += value;
}

namespace {

// Shared by RenderTone and AddAll, whose count of noise draws must match the samples really
// rendered.
size_t FrameCount(const Tone& tone) {
    return static_cast<size_t>((tone.duration + tone.env.release) * kSampleRate);
}

// The tone's own samples, before they are put into a buffer; `noise` is the generator's state
// and moves on as the tone draws from it.
void RenderTone(const Tone& tone, uint32_t& noise, std::vector<float>& out) {
    const size_t count = FrameCount(tone);
    out.resize(count);
    double phase = 0, phase2 = 0;
    float hzEnd = tone.hzEnd > 0 ? tone.hzEnd : tone.hz;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float k = std::min(t / std::max(tone.duration, 1e-4f), 1.0f);
        // Glides by equal ratios, as pitch is heard: 1400 to 700 Hz passes about 990 halfway. k
        // stops at 1, so the release stays on the end pitch.
        float hz = tone.hz * std::pow(hzEnd / tone.hz, k);
        if (tone.vibratoDepth > 0)
            hz *= 1 + tone.vibratoDepth * std::sin(kTau * tone.vibratoHz * t);
        // Summing the phase step by step keeps the wave unbroken while the frequency changes.
        phase += hz / kSampleRate;
        phase2 += 2 * hz / kSampleRate;
        float v = WaveAt(tone.wave, phase, noise);
        if (tone.harmonic > 0) v += tone.harmonic * WaveAt(tone.wave, phase2, noise);
        out[i] = v * tone.gain * tone.env.At(t, tone.duration);
    }
}

}  // namespace

void Buffer::Add(const Tone& tone) {
    if (samples_.empty()) return;
    std::vector<float> own;
    RenderTone(tone, noise_, own);
    const size_t first = static_cast<size_t>(std::max(tone.start, 0.0f) * kSampleRate);
    for (size_t i = 0; i < own.size(); ++i) Put(first + i, own[i]);
}

void Buffer::AddAll(const std::vector<Tone>& tones) {
    if (samples_.empty()) return;
    // Each tone starts from the noise state the tones before it leave, as in one Add after
    // the other; then their samples go in in the same order, so every sum is the same.
    std::vector<uint32_t> noiseAt(tones.size());
    // Runs ahead through the noise without rendering, so that each tone can start on any thread. A
    // harmonic calls WaveAt twice per frame, hence two draws.
    for (size_t i = 0; i < tones.size(); ++i) {
        noiseAt[i] = noise_;
        if (tones[i].wave != Wave::Noise) continue;
        const size_t draws = FrameCount(tones[i]) * (tones[i].harmonic > 0 ? 2 : 1);
        for (size_t d = 0; d < draws; ++d) noise_ = NextNoise(noise_);
    }
    std::vector<std::vector<float>> own(tones.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i; (i = next++) < tones.size();) RenderTone(tones[i], noiseAt[i], own[i]);
    };
    {
        const size_t workers = WorkerCount(8);
        JoinedThreads threads;
        for (size_t t = 1; t < workers; ++t) threads.Start(work);
        work();
    }
    // Done on one thread and in tone order, since float sums depend on their order and tones may
    // overlap.
    for (size_t t = 0; t < tones.size(); ++t) {
        const size_t first = static_cast<size_t>(std::max(tones[t].start, 0.0f) * kSampleRate);
        for (size_t i = 0; i < own[t].size(); ++i) Put(first + i, own[t][i]);
    }
}

void Buffer::LowPass(float cutoffHz) {
    float rc = 1.0f / (static_cast<float>(kTau) * cutoffHz);
    // The share of the gap to the input that y closes per sample: about 0.26 for a 2500 Hz cutoff.
    float alpha = (1.0f / kSampleRate) / (rc + 1.0f / kSampleRate);
    // Two passes of warm-up make a wrapped loop's filter state continuous across the seam.
    float y = 0;
    int passes = wrap_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (float& s : samples_) {
            y += alpha * (s - y);
            if (pass == passes - 1) s = y;
        }
    }
}

void Buffer::Echo(float delay, float feedback) {
    size_t d = static_cast<size_t>(delay * kSampleRate);
    if (d == 0) return;
    // Reads samples that already carry the echo, which is what makes it repeat: a feedback of 0.3
    // gives 0.3, 0.09, 0.027.
    for (size_t i = d; i < samples_.size(); ++i) samples_[i] += samples_[i - d] * feedback;
}

void Buffer::Mix(const Buffer& other, float at, float gain) {
    size_t first = static_cast<size_t>(std::max(at, 0.0f) * kSampleRate);
    for (size_t i = 0; i < other.samples_.size(); ++i) Put(first + i, other.samples_[i] * gain);
}

float NoteHz(int midi) {
    // Note 69 is 440 Hz and twelve steps double it, so 81 is 880.
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

AudioClip ToClip(std::string name, const Buffer& buffer, float peak, bool loop) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    clip.frames = buffer.frames();
    const auto& s = buffer.samples();
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    // A silent buffer has no peak to divide by and stays silent.
    float scale = top > 0 ? peak / top : 0;
    // 176 samples, or half the clip if that is shorter.
    size_t fade = loop ? 0 : std::min<size_t>(kSampleRate / 250, s.size() / 2);
    clip.samples.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        float g = 1;
        if (i < fade) g = static_cast<float>(i) / fade;
        if (s.size() - i <= fade) g = std::min(g, static_cast<float>(s.size() - i - 1) / fade);
        clip.samples[i] =
            static_cast<int16_t>(std::lround(std::clamp(s[i] * scale * g, -1.0f, 1.0f) * 32767));
    }
    return clip;
}

}  // namespace engine::synth

// The depth is static, so a count left above zero would keep later buffers empty.
TILEVO_REGISTER_RESET(engine::synth::LengthOnly);
