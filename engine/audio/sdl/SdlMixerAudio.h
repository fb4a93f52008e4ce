#pragma once

#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixLimiter.h"

struct Mix_Chunk;

namespace engine {

// Playback through SDL2_mixer: effects on mixer channels, the music as a looping chunk on a
// reserved channel. Clips are converted to the device format on first use and kept.
class SdlMixerAudio : public AudioSystem {
public:
    static constexpr int kVoices = 32;

    // Opening the device probes the system's drivers one by one, a tenth of a second or more
    // when there is no sound server; a thread of its own lets the window's set-up hide that.
    // The future gives SDL's error, empty when the device is open.
    static std::future<std::string> StartOpening();
    // The mixer on the device that opening gave; null (logged once) when there is none, and
    // the game runs silent.
    static std::unique_ptr<SdlMixerAudio> Open(std::future<std::string>& opening);
    ~SdlMixerAudio() override;

    int Play(const AudioClip& clip, int voice, float volume, bool loop) override;
    void Stop(int voice) override;
    void StopAll() override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;

    void PlayMusic(const AudioClip& clip, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;

    void SetListenerVolume(float volume) override;
    float ListenerVolume() const override { return listener_; }

    void SetPaused(bool paused) override;
    bool Paused() const override { return paused_; }

private:
    SdlMixerAudio(int rate, uint16_t format, int channels);
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    static void PostMix(void* self, uint8_t* stream, int length);

    struct Converted {
        const int16_t* source = nullptr;  // the clip's samples when converted
        size_t count = 0;
        Mix_Chunk* chunk = nullptr;
        std::unique_ptr<uint8_t[]> bytes;
    };
    int rate_;
    uint16_t format_;
    int channels_;
    float listener_ = 1;
    bool paused_ = false;
    // Only on the 16-bit device format the mixer asks for; another leaves the plain sum.
    bool limited_ = false;
    MixLimiter limiter_;
    std::unordered_map<const AudioClip*, Converted> chunks_;
    static constexpr int kMusicChannel = 0;
};

}  // namespace engine
