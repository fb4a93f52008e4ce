/*
 * Plays one clip at a time, either on the audio system's music output or on a voice it assigns.
 * Play always stops the previous sound first and raises a counter, by which AudioManager tells
 * whether a source has since been reused.
 */
#include "src/media/AudioSource.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"

namespace FrameWork {

void AudioSource::Start() {
    // Checked in Start, which lets code that adds the component clear the flag beforehand.
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::SetVolume(float v) {
    _volume = std::clamp(v, 0.0f, 1.0f);
    // When nothing is playing the volume is just stored, and the next Play passes it on.
    if (!isPlaying()) return;
    auto& output = engine::AudioSystem::Current();
    if (music)
        output.SetMusicVolume(_volume);
    else
        output.SetVolume(_voice, _volume);
}

void AudioSource::Play() {
    Stop();
    // Counted even without a clip, so an earlier play's coroutine still sees that it was
    // superseded.
    ++_playCount;
    if (!clip) return;
    auto& output = engine::AudioSystem::Current();
    if (music) {
        output.PlayMusic(*clip, _volume);
        _playing = true;
        return;
    }
    _voice = output.Play(*clip, engine::AudioSystem::kAnyVoice, _volume, loop);
    // A negative voice means the sound did not start.
    _playing = _voice >= 0;
    // Taken now: the clip and the loop flag may change while the voice plays.
    _endsAt = loop ? std::numeric_limits<double>::infinity()
                   : engine::Time::realtimeSinceStartup() + clip->length();
}

bool AudioSource::RanOut() const {
    return !music && engine::Time::realtimeSinceStartup() >= _endsAt;
}

// A voice past its end time is not stopped, since its number may by then serve another sound.
// Calling this while idle does nothing.
void AudioSource::Stop() {
    if (!_playing) return;
    auto& output = engine::AudioSystem::Current();
    if (music)
        output.StopMusic();
    else if (!RanOut())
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
