#pragma once

#include "engine/audio/AudioClip.h"

namespace engine::synth {

// "BGM": eight bars of light, looping background music (pad, bass, arpeggio, hats). Notes
// that ring past the end wrap to the start, so the loop joins seamlessly.
AudioClip MakeMusicLoop();

}  // namespace engine::synth
