#include "engine/audio/synth/SoundBank.h"

#include <optional>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/MusicLoop.h"
#include "engine/audio/synth/SoundCache.h"
#include "engine/audio/synth/SoundEffects.h"
#include "engine/audio/synth/Synth.h"
#include "engine/core/Log.h"

namespace engine {

const std::vector<std::string>& SoundBank::SlotNames() {
    static const std::vector<std::string> names = {
        "BGM",    "btnClick", "btnShow",      "start",  "shapeSelect", "shapeDrop",    "shapeBack",
        "failed", "yeah",     "newHighScore", "timing", "collection",  "journeyFinish"};
    return names;
}

std::vector<AudioClip> SoundBank::Make() {
    std::vector<AudioClip> clips = synth::MakeSoundEffects();
    clips.push_back(synth::MakeMusicLoop());
    return clips;
}

int SoundBank::Register(std::vector<AudioClip> clips) {
    for (AudioClip& clip : clips) AudioClipRegistry::Add(std::move(clip));
    return static_cast<int>(clips.size());
}

int SoundBank::Build(Samples samples) {
    std::optional<synth::LengthOnly> lengthOnly;
    if (samples == Samples::LengthOnly) lengthOnly.emplace();
    const int count = Register(Make());
    Log::Info(fmt::format("[Audio] {0} sounds synthesised", count));
    return count;
}

int SoundBank::BuildCached(const std::filesystem::path& cacheFile) {
    if (auto cached = SoundCache::Read(cacheFile)) {
        const int count = Register(std::move(*cached));
        Log::Info(fmt::format("[Audio] {0} sounds read from {1}", count, cacheFile.string()));
        return count;
    }
    std::vector<AudioClip> clips = Make();
    SoundCache::Write(cacheFile, clips);
    const int count = Register(std::move(clips));
    Log::Info(fmt::format("[Audio] {0} sounds synthesised", count));
    return count;
}

}  // namespace engine
