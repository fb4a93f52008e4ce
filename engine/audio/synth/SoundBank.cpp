/*
 * Makes the game's clips, or reads them from a cache file, and puts them in AudioClipRegistry.
 * Build chains Synthesise and Register; BuildCached tries SoundCache first and falls back to the
 * same two steps, writing the cache in between.
 */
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

int SoundBank::Build(Samples samples) {
    return Register(Synthesise(samples));
}

std::vector<AudioClip> SoundBank::Synthesise(Samples samples) {
    std::optional<synth::LengthOnly> lengthOnly;
    // Held in an optional so that it lives to the end of the function: buffers made while it
    // exists hold no samples, and both recipe calls below must fall within that time.
    if (samples == Samples::LengthOnly) lengthOnly.emplace();
    std::vector<AudioClip> clips = synth::MakeSoundEffects();
    clips.push_back(synth::MakeMusicLoop());
    return clips;
}

int SoundBank::Register(const std::vector<AudioClip>& clips) {
    for (const AudioClip& clip : clips) AudioClipRegistry::Add(clip);
    Log::Info(fmt::format("[Audio] {0} sounds synthesised", clips.size()));
    return static_cast<int>(clips.size());
}

int SoundBank::BuildCached(const std::filesystem::path& cacheFile) {
    if (auto cached = SoundCache::Read(cacheFile)) {
        for (AudioClip& clip : *cached) AudioClipRegistry::Add(std::move(clip));
        Log::Info(
            fmt::format("[Audio] {0} sounds read from {1}", cached->size(), cacheFile.string()));
        return static_cast<int>(cached->size());
    }
    const std::vector<AudioClip> clips = Synthesise();
    // The result is ignored on purpose: a cache that can't be written costs the next start time,
    // but the clips are registered all the same.
    SoundCache::Write(cacheFile, clips);
    return Register(clips);
}

}  // namespace engine
