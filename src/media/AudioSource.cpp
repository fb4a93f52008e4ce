#include "src/media/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace FrameWork {

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::SetVolume(float v) {
    _volume = std::clamp(v, 0.0f, 1.0f);
    if (!_playing) return;
    auto& output = engine::AudioSystem::Current();
    if (music)
        output.SetMusicVolume(_volume);
    else
        output.SetVolume(_voice, _volume);
}

void AudioSource::Play() {
    Stop();
    ++_playCount;
    if (!clip) return;
    auto& output = engine::AudioSystem::Current();
    if (music) {
        output.PlayMusic(*clip, _volume);
        _playing = true;
        return;
    }
    _voice = output.Play(*clip, engine::AudioSystem::kAnyVoice, _volume, loop);
    _playing = _voice >= 0;
}

void AudioSource::Stop() {
    if (!_playing) return;
    auto& output = engine::AudioSystem::Current();
    if (music)
        output.StopMusic();
    else
        output.Stop(_voice);
    _playing = false;
    _voice = -1;
}

float AudioSource::listenerVolume() {
    return engine::AudioSystem::Current().ListenerVolume();
}

void AudioSource::SetListenerVolume(float v) {
    engine::AudioSystem::Current().SetListenerVolume(std::clamp(v, 0.0f, 1.0f));
}

}  // namespace FrameWork
