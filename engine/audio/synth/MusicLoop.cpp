#include "engine/audio/synth/MusicLoop.h"

#include "engine/audio/synth/Synth.h"

namespace engine::synth {

namespace {
constexpr float kBeat = 60.0f / 108.0f;
constexpr int kBars = 8;

struct Chord {
    int root;  // midi note of the root in the bass octave
    int third;
    int fifth;
};
// I - vi - IV - V - I - vi - ii - V in C major.
constexpr Chord kChords[kBars] = {{48, 4, 7}, {45, 3, 7}, {41, 4, 7}, {43, 4, 7},
                                  {48, 4, 7}, {45, 3, 7}, {50, 3, 7}, {43, 4, 7}};
// Arpeggio steps over a bar in eighths: offsets into {root, third, fifth, octave}.
constexpr int kArp[8] = {0, 2, 1, 3, 2, 1, 3, 2};
// A small tune, one note per beat (0 = rest), as scale degrees above middle C's octave.
constexpr int kTune[kBars * 4] = {76, 0, 79, 76, 72, 0,  76, 0, 77, 76, 72, 0,  74, 0, 71, 74,
                                  76, 0, 79, 81, 79, 76, 72, 0, 74, 77, 81, 79, 79, 0, 74, 0};
}  // namespace

float MusicSeconds() {
    return kBars * 4 * kBeat;
}

std::vector<Tone> MusicTones() {
    std::vector<Tone> tones;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar];
        float t0 = bar * 4 * kBeat;
        int notes[4] = {c.root + 12, c.root + 12 + c.third, c.root + 12 + c.fifth, c.root + 24};
        // Pad: the chord held through the bar.
        for (int i = 0; i < 3; ++i) {
            tones.push_back({Wave::Triangle,
                             NoteHz(notes[i] + 12),
                             0,
                             t0,
                             4 * kBeat - 0.1f,
                             0.07f,
                             {0.25f, 0.3f, 0.8f, 0.5f},
                             4.5f,
                             0.003f});
        }
        // Bass on beats one and three, with a pickup on the last eighth.
        for (float beat : {0.0f, 2.0f, 3.5f}) {
            int note = beat == 3.5f ? c.root + c.fifth - 12 : c.root - 12 + 12 * (beat == 2.0f);
            tones.push_back({Wave::Sine,
                             NoteHz(note),
                             0,
                             t0 + beat * kBeat,
                             kBeat * 0.8f,
                             0.32f,
                             {0.005f, 0.25f, 0.5f, 0.08f},
                             0,
                             0,
                             0.25f});
        }
        // Arpeggio in eighths.
        for (int i = 0; i < 8; ++i) {
            tones.push_back({Wave::Triangle,
                             NoteHz(notes[kArp[i]] + 12),
                             0,
                             t0 + i * kBeat / 2,
                             0.12f,
                             0.06f,
                             {0.003f, 0.15f, 0.0f, 0.05f},
                             0,
                             0,
                             0.3f});
        }
        // Tune.
        for (int beat = 0; beat < 4; ++beat) {
            int note = kTune[bar * 4 + beat];
            if (note == 0) continue;
            tones.push_back({Wave::Sine,
                             NoteHz(note),
                             0,
                             t0 + beat * kBeat,
                             kBeat * 0.7f,
                             0.13f,
                             {0.01f, 0.2f, 0.4f, 0.15f},
                             5.0f,
                             0.004f,
                             0.2f});
        }
        // Soft hats on the off-beats.
        for (int beat = 0; beat < 4; ++beat) {
            tones.push_back({Wave::Noise,
                             1,
                             0,
                             t0 + (beat + 0.5f) * kBeat,
                             0.02f,
                             0.035f,
                             {0.001f, 0.02f, 0.0f, 0.01f}});
        }
    }
    return tones;
}

AudioClip MakeMusicLoop() {
    Buffer b(MusicSeconds(), true);
    b.AddAll(MusicTones());
    b.LowPass(5200);
    return ToClip("BGM", b, 0.6f, true);
}

}  // namespace engine::synth
