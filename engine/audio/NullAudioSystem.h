#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace engine {

// Silent output that remembers what was asked of it, for tests and for runs without a device.
// Voices stay "playing" until stopped: without a clock nothing ends by itself.
class NullAudioSystem : public AudioSystem {
public:
    struct Played {
        std::string clip;
        int voice = 0;
        float volume = 1;
        bool loop = false;
    };

    int Play(const AudioClip& clip, int voice, float volume, bool loop) override;
    void Stop(int voice) override;
    void StopAll() override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    void PlayMusic(const AudioClip& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override { music_.clear(); }

    void SetListenerVolume(float volume) override;
    float ListenerVolume() const override { return listener_; }

    void SetPaused(bool paused) override { paused_ = paused; }
    bool Paused() const override { return paused_; }

    const std::vector<Played>& played() const { return played_; }
    const std::string& music() const { return music_; }
    float musicVolume() const { return musicVolume_; }
    float VolumeOf(int voice) const;

private:
    struct Voice {
        bool playing = false;
        float volume = 1;
    };
    Voice* VoiceAt(int voice);

    std::vector<Played> played_;
    std::vector<Voice> voices_;
    std::string music_;
    float musicVolume_ = 1;
    float listener_ = 1;
    bool paused_ = false;
};

}  // namespace engine
