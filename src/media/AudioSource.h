#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
struct AudioClip;
}

namespace FrameWork {

// A sound player on an object, playing through the engine's sound output. A music source
// drives the output's single looping music track; any other source takes a voice of its own
// for as long as it plays.
class AudioSource : public engine::Component {
public:
    const engine::AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = true;
    bool music = false;

    float volume() const { return _volume; }
    // Clamped to [0, 1]; a source that is playing changes at once.
    void SetVolume(float v);
    // A one-shot clip stops counting as playing once its length has passed.
    bool isPlaying() const { return _playing && !RanOut(); }
    // Starts the clip from its beginning; without a clip nothing plays.
    void Play();
    void Stop();
    // How many times Play was called, so a caller can tell whether its own play is still on.
    uint64_t playCount() const { return _playCount; }

    // The listener's master volume over every source.
    static float listenerVolume();
    static void SetListenerVolume(float v);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The output reuses a voice as soon as its sound ends; a voice whose one-shot clip has run
    // out may already carry someone else's sound.
    bool RanOut() const;

    float _volume = 1;
    bool _playing = false;
    int _voice = -1;
    uint64_t _playCount = 0;
    double _endsAt = 0;
};

}  // namespace FrameWork
