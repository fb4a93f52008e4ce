#pragma once

#include <string>
#include <vector>

namespace engine {

struct AudioClip;

// Every sound of the game, made in code and registered in AudioClipRegistry by name.
class SoundBank {
public:
    // The sound slots of the audio configuration, in its order.
    static const std::vector<std::string>& SlotNames();
    // Synthesises and registers every clip; answers how many.
    static int Build();
    // The two halves of Build, for hosts that make the sounds once and register them per run.
    static std::vector<AudioClip> Synthesise();
    static int Register(const std::vector<AudioClip>& clips);
};

}  // namespace engine
