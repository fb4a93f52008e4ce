#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named sound: mono 16-bit samples at `sampleRate`. The synthesiser fills the registry. A
// host without a sound device keeps only the length: no samples, `frames` of them implied.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    size_t frames = 0;  // the length in samples when `samples` was not made
    float length() const {
        const size_t n = samples.empty() ? frames : samples.size();
        return sampleRate > 0 ? static_cast<float>(n) / sampleRate : 0.0f;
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
