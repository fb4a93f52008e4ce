/*
 * Makes the game's clips and hands them to AudioClipRegistry as two separate steps, so the slow
 * step can run away from the registry. Build goes straight from synthesis to registration, while
 * BuildCached first tries SoundCache and synthesises only when the file gives no clips. Synthesis
 * spreads the recipes over several threads, and each fills its own place in the result, so the
 * order of the clips follows the order of the recipes.
 */
#include "engine/audio/synth/SoundBank.h"
#include "engine/core/Threads.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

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
    std::vector<std::function<AudioClip()>> makers = synth::SoundEffectMakers();
    makers.push_back(synth::MakeMusicLoop);
    std::vector<AudioClip> clips(makers.size());
    if (samples == Samples::LengthOnly) {
        // Must live through the whole loop, since each Buffer looks at LengthOnly when it is
        // constructed inside a recipe.
        const synth::LengthOnly lengthOnly;
        for (size_t i = 0; i < makers.size(); ++i) clips[i] = makers[i]();
        return clips;
    }
    // Every clip is made on its own, so the result is the same whatever thread makes it; the
    // music, the longest by far, goes first.
    std::atomic<size_t> next{0};
    // The shared counter gives each index to one thread, so no two write the same clip and no lock
    // is needed. With 30 makers, n = 0 becomes index 29, the music, and n = 1 becomes index 0.
    const auto work = [&] {
        for (size_t n; (n = next++) < makers.size();) {
            const size_t i = (n + makers.size() - 1) % makers.size();
            clips[i] = makers[i]();
        }
    };
    const size_t workers = WorkerCount(std::min<size_t>(makers.size(), 8));
    {
        JoinedThreads threads;
        // Starts at 1 because the calling thread is a worker too.
        for (size_t t = 1; t < workers; ++t) threads.Start(work);
        work();
    }
    return clips;
}

int SoundBank::Register(const std::vector<AudioClip>& clips) {
    for (const AudioClip& clip : clips) AudioClipRegistry::Add(clip);
    Log::Info(fmt::format("[Audio] {0} sounds registered", clips.size()));
    return static_cast<int>(clips.size());
}

std::vector<AudioClip> SoundBank::ReadOrSynthesise(const std::filesystem::path& cacheFile) {
    if (auto cached = SoundCache::Read(cacheFile)) {
        Log::Info(
            fmt::format("[Audio] {0} sounds read from {1}", cached->size(), cacheFile.string()));
        return std::move(*cached);
    }
    std::vector<AudioClip> clips = Synthesise();
    Log::Info(fmt::format("[Audio] {0} sounds synthesised", clips.size()));
    // The result is not needed: if the write fails, the clips are still returned.
    SoundCache::Write(cacheFile, clips);
    return clips;
}

int SoundBank::BuildCached(const std::filesystem::path& cacheFile) {
    return Register(ReadOrSynthesise(cacheFile));
}

}  // namespace engine
