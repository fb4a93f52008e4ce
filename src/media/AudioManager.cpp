/*
 * Plays music and sound effects through AudioSource components that it adds to its own game
 * object. PlayAudio and PlayAudio_Loop take a source from PrepareSource and pass it to StartPlay,
 * whose IE_Play routine waits out the delay, plays, and hands the source back through Recycle.
 * Pooled sources move between usingAudioSources and idleAudioSources, while the music source and
 * the channel sources stay fixed. Awake has to run first, because the other methods use the
 * sources it creates without checking them.
 */
#include "src/media/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "src/media/AudioSource.h"
#include "src/persistence/GameSettings.h"
#include "src/persistence/SettingsBool.h"

namespace FrameWork {

void AudioManager::Awake() {
    BgmAudio = gameObject().AddComponent<AudioSource>();
    BgmAudio->music = true;
    BgmAudio->loop = true;
    BgmAudio->playOnAwake = false;
    for (auto& source : AudioChannelsSource) {
        source = gameObject().AddComponent<AudioSource>();
        source->playOnAwake = false;
    }
    // Both switches start from the saved settings, and their setters write them back.
    _bgmEnabled = GameSettings::bgmEnabled().value();
    _audioEnabled = GameSettings::audioEnabled().value();
}

void AudioManager::Start() {
    AudioSource::SetListenerVolume(_totalVolume);
    BgmAudio->SetVolume(_bgmVolume);
}

void AudioManager::SetTotalVolume(float v) {
    _totalVolume = std::clamp(v, 0.0f, 1.0f);
    AudioSource::SetListenerVolume(_totalVolume);
}

void AudioManager::SetBgmVolume(float v) {
    _bgmVolume = std::clamp(v, 0.0f, 1.0f);
    BgmAudio->SetVolume(_bgmVolume);
}

void AudioManager::SetAudioVolume(float v) {
    _audioVolume = std::clamp(v, 0.0f, 1.0f);
    // Idle sources need no update here, because PrepareSource sets the volume each time one is
    // taken.
    for (AudioSource* s : usingAudioSources) s->SetVolume(_audioVolume);
}

void AudioManager::SetBgmEnabled(bool v) {
    _bgmEnabled = v;
    BgmAudio->SetEnabled(v);
    // PlayBgm stores its clip even while music is off, so switching on starts that clip from its
    // beginning.
    if (BgmAudio->clip) {
        if (v)
            BgmAudio->Play();
        else
            BgmAudio->Stop();
    }
    // Listeners already see the new value in BgmEnabled(), but they run before the setting is
    // stored.
    onBgmEnabledChange.Invoke(v);
    GameSettings::bgmEnabled().SetVal(v);
}

void AudioManager::SetAudioEnabled(bool v) {
    _audioEnabled = v;
    onAudioEnabledChange.Invoke(v);
    GameSettings::audioEnabled().SetVal(v);
}

AudioSource* AudioManager::PrepareSource(const engine::AudioClip* clip, AudioChannel channel) {
    AudioSource* source = nullptr;
    if (channel == AudioChannel::None) {
        // The pool grows only when no source is idle; otherwise the one that has been idle longest
        // is reused.
        if (!idleAudioSources.empty()) {
            source = idleAudioSources.front();
            idleAudioSources.pop_front();
        } else {
            source = gameObject().AddComponent<AudioSource>();
            source->playOnAwake = false;
        }
        usingAudioSources.push_back(source);
    } else {
        source = AudioChannelsSource[static_cast<size_t>(channel)];
    }
    source->clip = clip;
    source->SetVolume(_audioVolume);
    return source;
}

void AudioManager::Recycle(AudioSource* source, AudioChannel channel) {
    source->Stop();
    source->clip = nullptr;
    if (channel != AudioChannel::None) return;
    // Only a source found in the used list becomes idle, so recycling it twice cannot put it in
    // the idle queue twice.
    if (std::erase(usingAudioSources, source) > 0) idleAudioSources.push_back(source);
}

engine::Routine AudioManager::IE_Play(AudioSource* source, AudioChannel channel, int delayTime,
                                      bool loop, int keepTime, uint64_t ticket) {
    if (delayTime > 0) {
        co_await engine::WaitForSecondsRealtime(delayTime / 1000.0);
        // From here on the play can no longer be cancelled, so its entry goes and CancelWaiting
        // finds nothing for this ticket.
        std::erase_if(_waiting, [ticket](const Waiting& w) { return w.ticket == ticket; });
    }
    source->loop = loop;
    source->Play();
    // The count taken right after Play identifies this play; a later Play on the same source
    // raises it, and the check at the end then skips Recycle.
    const uint64_t play = source->playCount();
    if (!loop) {
        const double length = source->clip ? source->clip->length() : 0;
        // A clip of 2 s is recycled after 2.1 s; a source without a clip, after 0.1 s.
        co_await engine::WaitForSecondsRealtime(length + 0.1);
    } else if (keepTime > 0) {
        co_await engine::WaitForSecondsRealtime(keepTime / 1000.0);
    } else {
        // A loop with a keepTime of 0 or less has no end to wait for, so it plays on after the
        // routine finishes.
        co_return;
    }
    // A dedicated channel may have started a newer sound meanwhile; that one is not cut short.
    if (source->playCount() == play) Recycle(source, channel);
}

uint64_t AudioManager::StartPlay(AudioSource* source, AudioChannel channel, int delayTime,
                                 bool loop, int keepTime) {
    // Counting up before use makes the first ticket 1, which keeps 0 free to mean that nothing
    // plays.
    const uint64_t ticket = ++_lastTicket;
    const engine::RoutineId routine =
        StartCoroutine(IE_Play(source, channel, delayTime, loop, keepTime, ticket));
    if (delayTime > 0) _waiting.push_back({ticket, routine, source, channel});
    return ticket;
}

uint64_t AudioManager::PlayAudio(const engine::AudioClip* audioClip, int delayTime,
                                 AudioChannel channel) {
    if (!_audioEnabled || !audioClip) return 0;
    return StartPlay(PrepareSource(audioClip, channel), channel, delayTime, false, 0);
}

uint64_t AudioManager::PlayAudio_Loop(const engine::AudioClip* audioClip, int keepTime,
                                      int delayTime, AudioChannel channel) {
    if (!_audioEnabled || !audioClip) return 0;
    return StartPlay(PrepareSource(audioClip, channel), channel, delayTime, true, keepTime);
}

void AudioManager::CancelWaiting(uint64_t ticket) {
    auto it = std::find_if(_waiting.begin(), _waiting.end(),
                           [ticket](const Waiting& w) { return w.ticket == ticket; });
    if (it == _waiting.end()) return;
    // Copied because erasing the entry invalidates the iterator. The routine is stopped before
    // Recycle, so it cannot start a source that is already back in the pool.
    const Waiting waiting = *it;
    _waiting.erase(it);
    StopCoroutine(waiting.routine);
    // A channel's source may be playing a newer sound; only a pooled one is ours to stop.
    if (waiting.channel == AudioChannel::None) Recycle(waiting.source, waiting.channel);
}

void AudioManager::PlayBgm(const engine::AudioClip* audioClip) {
    BgmAudio->clip = audioClip;
    if (_bgmEnabled && audioClip) BgmAudio->Play();
}

void AudioManager::StopBgm() {
    BgmAudio->Stop();
    // Without a clip, a later SetBgmEnabled(true) does not bring the stopped music back.
    BgmAudio->clip = nullptr;
}

void AudioManager::ResetStatics() {
    onBgmEnabledChange.Clear();
    onAudioEnabledChange.Clear();
}

}  // namespace FrameWork

TILEVO_REGISTER_RESET(FrameWork::AudioManager);
