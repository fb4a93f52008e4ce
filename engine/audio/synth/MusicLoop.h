#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/Synth.h"

namespace engine::synth {

// "BGM": eight bars of light, looping background music (pad, bass, arpeggio, hats). Notes
// that ring past the end wrap to the start, so the loop joins seamlessly.
AudioClip MakeMusicLoop();
// What it is made of: its length and its notes, in the order they are mixed.
float MusicSeconds();
std::vector<Tone> MusicTones();

}  // namespace engine::synth
