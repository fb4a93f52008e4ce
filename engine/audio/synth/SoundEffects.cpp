/*
 * Holds the recipes for the effect clips. A recipe fills a Buffer of its own with tones, may
 * filter or echo it, and ends in ToClip, which scales the mix to a chosen peak, so gains inside
 * one recipe only set the balance between its tones. The order of calls shapes the sound: LowPass
 * and Echo change what is already in the buffer, and tones added later stay untouched.
 * SoundEffectMakers returns the recipes as callables without running them.
 */
#include "engine/audio/synth/SoundEffects.h"

#include <fmt/format.h>

#include "engine/audio/synth/Synth.h"

namespace engine::synth {

namespace {

// With no sustain the note is silent once attack and decay are over, however long the tone lasts:
// Pluck(0.04f) ends after 0.043 s.
Envelope Pluck(float decay) {
    return {0.003f, decay, 0.0f, 0.02f};
}
// Settles at 0.7 after 0.09 s and stays there until the tone's duration is over, then fades for
// `release` seconds.
Envelope Held(float release) {
    return {0.01f, 0.08f, 0.7f, release};
}

// A bell-like note: sine with its octave, quick attack, long ring.
void Chime(Buffer& b, int midi, float at, float gain, float ring = 0.5f) {
    Tone t{Wave::Sine, NoteHz(midi), 0, at, ring, gain, Pluck(ring), 0, 0, 0.35f};
    b.Add(t);
}

// Steps of seven semitones folded into one octave, so neighbouring notes leap instead of climbing:
// six notes lie 0, 7, 2, 9, 4 and 11 semitones above baseMidi + 12.
void Sparkle(Buffer& b, float at, int baseMidi, int count, float gain) {
    for (int i = 0; i < count; ++i)
        Chime(b, baseMidi + (i * 7) % 12 + 12, at + i * 0.045f, gain * 0.5f, 0.25f);
}

AudioClip Click() {
    Buffer b(0.08f);
    b.Add({Wave::Sine, 1400, 700, 0, 0.05f, 0.8f, Pluck(0.04f)});
    // The frequency of 1 has no effect on the sound, as WaveAt draws noise without using the
    // phase.
    b.Add({Wave::Noise, 1, 0, 0, 0.006f, 0.25f, Pluck(0.006f)});
    return ToClip("btnClick", b, 0.6f);
}

AudioClip Show() {
    Buffer b(0.35f);
    b.Add({Wave::Noise, 1, 0, 0, 0.25f, 0.25f, {0.12f, 0.1f, 0.3f, 0.05f}});
    // Comes between the two tones so that it dulls the hiss alone and leaves the gliding sine as
    // it is.
    b.LowPass(2500);
    b.Add({Wave::Sine, 420, 980, 0, 0.22f, 0.5f, {0.02f, 0.2f, 0.2f, 0.05f}});
    return ToClip("btnShow", b, 0.55f);
}

AudioClip Start() {
    Buffer b(1.0f);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        b.Add({Wave::Triangle, NoteHz(notes[i]), 0, i * 0.09f, 0.18f, 0.5f, Pluck(0.3f)});
    // Lands on the beat after the fourth note: 4 * 0.09 = 0.36 s.
    Chime(b, 88, 0.36f, 0.4f, 0.55f);
    Sparkle(b, 0.4f, 84, 4, 0.3f);
    return ToClip("start", b, 0.7f);
}

AudioClip Select() {
    Buffer b(0.12f);
    b.Add({Wave::Sine, 520, 820, 0, 0.08f, 0.8f, Pluck(0.08f), 0, 0, 0.2f});
    return ToClip("shapeSelect", b, 0.6f);
}

AudioClip Drop() {
    Buffer b(0.22f);
    b.Add({Wave::Sine, 190, 80, 0, 0.16f, 0.9f, Pluck(0.15f)});
    b.Add({Wave::Noise, 1, 0, 0, 0.03f, 0.35f, Pluck(0.03f)});
    b.LowPass(3000);
    return ToClip("shapeDrop", b, 0.75f);
}

AudioClip Back() {
    Buffer b(0.3f);
    b.Add({Wave::Triangle, 720, 330, 0, 0.22f, 0.6f, {0.005f, 0.2f, 0.2f, 0.05f}});
    return ToClip("shapeBack", b, 0.55f);
}

AudioClip Failed() {
    Buffer b(1.7f);
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        b.Add({Wave::Saw, NoteHz(notes[i]), 0, i * 0.32f, 0.28f, 0.5f, Held(0.06f)});
    // Takes the fourth beat, 3 * 0.32 = 0.96 s, and slides down two semitones. With its release it
    // ends at 1.68 s, just inside the buffer.
    b.Add({Wave::Saw, NoteHz(64), NoteHz(62), 0.96f, 0.6f, 0.5f, Held(0.12f), 5.5f, 0.012f});
    b.LowPass(1400);
    return ToClip("failed", b, 0.7f);
}

AudioClip Fanfare(const char* name, float length) {
    Buffer b(length);
    const int melody[] = {72, 76, 79, 84, 79, 84};
    const float at[] = {0, 0.12f, 0.24f, 0.36f, 0.6f, 0.72f};
    for (int i = 0; i < 6; ++i) {
        // The last note stretches with the clip, so length must be above 1. At 1.6 it starts at
        // 0.72, holds for 0.6 and releases for 0.15, ending at 1.47 s.
        float dur = i == 5 ? length - 1.0f : 0.1f;
        b.Add({Wave::Square, NoteHz(melody[i]), 0, at[i], dur, 0.35f, Held(0.15f), 6,
               i == 5 ? 0.008f : 0});
        b.Add({Wave::Triangle, NoteHz(melody[i] - 12), 0, at[i], dur, 0.3f, Held(0.15f)});
    }
    b.LowPass(4500);
    Sparkle(b, 0.72f, 84, 6, 0.35f);
    return ToClip(name, b, 0.75f);
}

AudioClip HighScore() {
    Buffer b(1.3f);
    const int notes[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) Chime(b, notes[i], i * 0.08f, 0.5f, 0.6f);
    b.Add({Wave::Triangle, NoteHz(67), 0, 0.32f, 0.5f, 0.35f, Held(0.3f), 5, 0.01f});
    Sparkle(b, 0.35f, 91, 6, 0.3f);
    // Comes last so that the chimes, the held note and the sparkle all repeat.
    b.Echo(0.11f, 0.3f);
    return ToClip("newHighScore", b, 0.7f);
}

AudioClip Tick() {
    Buffer b(0.1f);
    b.Add({Wave::Sine, 1050, 950, 0, 0.05f, 0.8f, Pluck(0.05f)});
    b.Add({Wave::Noise, 1, 0, 0, 0.004f, 0.2f, Pluck(0.004f)});
    return ToClip("timing", b, 0.6f);
}

AudioClip Collect() {
    Buffer b(0.5f);
    Chime(b, 88, 0, 0.5f, 0.3f);
    Chime(b, 95, 0.07f, 0.5f, 0.4f);
    return ToClip("collection", b, 0.65f);
}

AudioClip JourneyFinish() {
    Buffer b(2.4f);
    const int melody[] = {67, 72, 76, 79, 76, 79, 84};
    const float at[] = {0, 0.14f, 0.28f, 0.42f, 0.7f, 0.84f, 1.0f};
    for (int i = 0; i < 7; ++i) {
        float dur = i == 6 ? 0.9f : 0.12f;
        b.Add({Wave::Square, NoteHz(melody[i]), 0, at[i], dur, 0.3f, Held(0.2f), 6,
               i == 6 ? 0.01f : 0});
    }
    // A low chord under the final melody note, with the same start and duration.
    for (int n : {48, 55, 60, 64})
        b.Add({Wave::Triangle, NoteHz(n), 0, 1.0f, 0.9f, 0.18f, Held(0.3f)});
    b.LowPass(5000);
    Sparkle(b, 1.0f, 84, 8, 0.3f);
    return ToClip("journeyFinish", b, 0.75f);
}

// Praise for n lines: a rising run of n + 1 chimes, brighter and longer with more lines.
AudioClip Word(const char* name, int lines) {
    float length = 0.6f + lines * 0.15f;
    Buffer b(length);
    // Indexed up to `lines`, so lines may be at most 6; the makers below pass 2 to 6.
    const int scale[] = {72, 76, 79, 84, 88, 91, 96};
    for (int i = 0; i <= lines; ++i) Chime(b, scale[i], i * 0.07f, 0.45f, 0.45f);
    b.Add({Wave::Triangle, NoteHz(scale[lines] - 12), 0, lines * 0.07f, 0.25f + lines * 0.05f, 0.3f,
           Held(0.2f), 6, 0.01f});
    Sparkle(b, lines * 0.07f + 0.05f, scale[lines], 2 + lines, 0.3f);
    b.Echo(0.09f, 0.25f);
    return ToClip(name, b, 0.7f);
}

// Clear sound for a combo count: a bright chord that climbs a whole tone per count.
AudioClip Clear(int combo) {
    Buffer b(0.55f);
    int root = 72 + combo * 2;
    b.Add({Wave::Noise, 1, 0, 0, 0.12f, 0.25f, {0.002f, 0.1f, 0.0f, 0.02f}});
    b.LowPass(6000);
    // The filter above has already run, so it softens only the noise. The chord's notes enter at
    // 0, 0.048 and 0.084 s, a slight strum.
    for (int n : {0, 4, 7}) Chime(b, root + n, n * 0.012f, 0.4f, 0.4f);
    return ToClip(fmt::format("clear_{0}", combo), b, 0.7f);
}

AudioClip Combo(int k) {
    Buffer b(0.8f);
    int root = 76 + k * 3;
    // The offsets from root come out as 0, 4, 8, 12 and 16 semitones: the remainder repeats after
    // three notes and i / 3 adds the octave.
    for (int i = 0; i < 5; ++i)
        Chime(b, root + (i * 4) % 12 + (i / 3) * 12, i * 0.05f, 0.4f, 0.35f);
    b.Add({Wave::Square, NoteHz(root), NoteHz(root + 12), 0, 0.3f, 0.18f, Held(0.2f)});
    b.LowPass(5000);
    Sparkle(b, 0.25f, root, 4, 0.3f);
    return ToClip(fmt::format("combo_{0}", k), b, 0.72f);
}

}  // namespace

std::vector<std::function<AudioClip()>> SoundEffectMakers() {
    std::vector<std::function<AudioClip()>> makers = {
        Click,     Show, Start,   Select,
        Drop,      Back, Failed,  [] { return Fanfare("yeah", 1.6f); },
        HighScore, Tick, Collect, JourneyFinish};
    static constexpr const char* kWords[] = {"word_gold", "word_great", "word_excellent",
                                             "word_amazing", "word_unbelievable"};
    // The index is captured by value because the maker runs after the loop has ended. The first
    // word gets 2 lines and the last gets 6.
    for (int i = 0; i < 5; ++i) makers.push_back([i] { return Word(kWords[i], i + 2); });
    for (int c = 0; c < kClearSounds; ++c) makers.push_back([c] { return Clear(c); });
    for (int k = 0; k < kComboSounds; ++k) makers.push_back([k] { return Combo(k); });
    return makers;
}

}  // namespace engine::synth
