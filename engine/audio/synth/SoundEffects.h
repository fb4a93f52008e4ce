#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

// The effect sounds: one per sound slot of the audio configuration (but the music), the
// praise words "word_gold" .. "word_unbelievable", the clear sounds "clear_0" .. and the combo
// sounds "combo_0" ...
inline constexpr int kClearSounds = 8;
inline constexpr int kComboSounds = 4;
// Each effect's recipe, in this order; each makes its clip on its own, so any may run on
// another thread.
std::vector<std::function<AudioClip()>> SoundEffectMakers();

}  // namespace engine::synth
