#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
// SingletonAuto walks the persistent scene; its header does not bring the full type.
#include "engine/core/Scene.h"
#include "src/framework/SingletonAuto.h"

namespace engine {
struct AudioClip;
}

namespace FrameWork {

class AudioSource;

enum class AudioChannel : int32_t { None = -1, UIClick = 0, Scene = 1, _Count = 2 };

// Music and sound effects: one looping music source, two dedicated channels and a pool that
// grows to the largest number of sounds played at once. Kept across scenes.
class AudioManager : public SingletonAuto<AudioManager> {
public:
    AudioSource* BgmAudio = nullptr;
    std::array<AudioSource*, static_cast<size_t>(AudioChannel::_Count)> AudioChannelsSource{};
    std::vector<AudioSource*> usingAudioSources;
    std::deque<AudioSource*> idleAudioSources;

    float TotalVolume() const { return _totalVolume; }
    void SetTotalVolume(float v);
    float BgmVolume() const { return _bgmVolume; }
    void SetBgmVolume(float v);
    float AudioVolume() const { return _audioVolume; }
    void SetAudioVolume(float v);
    bool BgmEnabled() const { return _bgmEnabled; }
    void SetBgmEnabled(bool v);
    bool AudioEnabled() const { return _audioEnabled; }
    void SetAudioEnabled(bool v);

    static inline engine::Event<bool> onBgmEnabledChange;
    static inline engine::Event<bool> onAudioEnabledChange;

    // Plays now or after delayTime ms. The ticket (0 when nothing plays) cancels a play that
    // is still waiting for its delay.
    uint64_t PlayAudio(const engine::AudioClip* audioClip, int delayTime = 0,
                       AudioChannel channel = AudioChannel::None);
    uint64_t PlayAudio_Loop(const engine::AudioClip* audioClip, int keepTime, int delayTime = 0,
                            AudioChannel channel = AudioChannel::None);
    // A play still waiting for its delay never starts; a started or unknown ticket is left be.
    void CancelWaiting(uint64_t ticket);
    void PlayBgm(const engine::AudioClip* audioClip);
    void StopBgm();

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;

private:
    AudioSource* PrepareSource(const engine::AudioClip* clip, AudioChannel channel);
    void Recycle(AudioSource* source, AudioChannel channel);
    uint64_t StartPlay(AudioSource* source, AudioChannel channel, int delayTime, bool loop,
                       int keepTime);
    engine::Routine IE_Play(AudioSource* source, AudioChannel channel, int delayTime, bool loop,
                            int keepTime, uint64_t ticket);

    struct Waiting {
        uint64_t ticket;
        engine::RoutineId routine;
        AudioSource* source;
        AudioChannel channel;
    };
    std::vector<Waiting> _waiting;  // delayed plays not started yet
    uint64_t _lastTicket = 0;

    float _totalVolume = 1;
    float _bgmVolume = 1;
    float _audioVolume = 1;
    bool _bgmEnabled = false;
    bool _audioEnabled = true;
};

}  // namespace FrameWork
