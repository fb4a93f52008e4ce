#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

// Sound output: effects on numbered voices, one looping music track, and a listener volume
// over everything. Volumes are 0..1. The game's audio manager is the only caller.
class AudioSystem {
public:
    static constexpr int kAnyVoice = -1;

    virtual ~AudioSystem() = default;

    // Plays clip on voice (kAnyVoice picks a free one); answers the voice used, or -1 when
    // nothing could play.
    virtual int Play(const AudioClip& clip, int voice, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void StopAll() = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;

    // The music track loops until stopped or replaced.
    virtual void PlayMusic(const AudioClip& clip, float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;

    virtual void SetListenerVolume(float volume) = 0;
    virtual float ListenerVolume() const = 0;

    // Holds every voice and the music where they are, as a phone does while another app is in
    // front; false carries on from there.
    virtual void SetPaused(bool paused) = 0;
    virtual bool Paused() const = 0;

    // The output of the run: the host's backend, or a silent one that records.
    static AudioSystem& Current();
    static void SetCurrent(AudioSystem* system);
};

}  // namespace engine
