#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named sound: mono 16-bit samples at `sampleRate`. The synthesiser fills the registry.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f;
    }
};

class AudioClipRegistry {
public:
    static const AudioClip* Find(std::string_view name);
    static const AudioClip* Add(AudioClip clip);
    static std::vector<std::string> Names();
    static void ResetStatics();
};

}  // namespace engine
