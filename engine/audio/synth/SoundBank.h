#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct AudioClip;

// Every sound of the game, made in code and registered in AudioClipRegistry by name.
class SoundBank {
public:
    // The sound slots of the audio configuration, in its order.
    static const std::vector<std::string>& SlotNames();

    enum class Samples { Made, LengthOnly };
    // Synthesises and registers every clip; answers how many. LengthOnly (a host with a
    // silent recorder for audio) runs the same recipes for the clips' lengths alone.
    static int Build(Samples samples = Samples::Made);
    // Build with samples, read from the cache file when it holds this build's recipe and
    // written there when it did not (SoundCache).
    static int BuildCached(const std::filesystem::path& cacheFile);
    // The clips of BuildCached, not yet registered: safe off the main thread.
    static std::vector<AudioClip> ReadOrSynthesise(const std::filesystem::path& cacheFile);
    // The two halves of Build, for hosts that make the sounds once and register them per run.
    // The clips are made on several threads at once, each the same as if made alone.
    static std::vector<AudioClip> Synthesise(Samples samples = Samples::Made);
    static int Register(const std::vector<AudioClip>& clips);
};

}  // namespace engine
