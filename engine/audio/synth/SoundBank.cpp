#include "engine/audio/synth/SoundBank.h"

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/MusicLoop.h"
#include "engine/audio/synth/SoundEffects.h"
#include "engine/core/Log.h"

namespace engine {

const std::vector<std::string>& SoundBank::SlotNames() {
    static const std::vector<std::string> names = {
        "BGM",    "btnClick", "btnShow",      "start",  "shapeSelect", "shapeDrop",    "shapeBack",
        "failed", "yeah",     "newHighScore", "timing", "collection",  "journeyFinish"};
    return names;
}

int SoundBank::Build() {
    return Register(Synthesise());
}

std::vector<AudioClip> SoundBank::Synthesise() {
    std::vector<AudioClip> clips = synth::MakeSoundEffects();
    clips.push_back(synth::MakeMusicLoop());
    return clips;
}

int SoundBank::Register(const std::vector<AudioClip>& clips) {
    for (const AudioClip& clip : clips) AudioClipRegistry::Add(clip);
    Log::Info(fmt::format("[Audio] {0} sounds synthesised", clips.size()));
    return static_cast<int>(clips.size());
}

}  // namespace engine
