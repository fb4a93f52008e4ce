#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

// The effect sounds: one per sound slot of the audio configuration (but the music), the
// praise words "word_gold" .. "word_unbelievable", the clear sounds "clear_0" .. and the combo
// sounds "combo_0" ...
inline constexpr int kClearSounds = 8;
inline constexpr int kComboSounds = 4;
std::vector<AudioClip> MakeSoundEffects();

}  // namespace engine::synth
