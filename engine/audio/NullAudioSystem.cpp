/*
 * Keeps the state a mixer would have, without making a sound. Play picks or grows a slot in
 * voices_ and logs the request in played_; Stop, SetVolume and the queries then find that slot by
 * its number. Volumes are clamped to 0..1 on the way in, so the getters give back the clamped
 * value.
 */
#include "engine/audio/NullAudioSystem.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

NullAudioSystem::Voice* NullAudioSystem::VoiceAt(int voice) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return nullptr;
    return &voices_[voice];
}

int NullAudioSystem::Play(const AudioClip& clip, int voice, float volume, bool loop) {
    if (voice == kAnyVoice) {
        auto free =
            std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.playing; });
        // With no free voice, find_if gives end(), so the number equals the vector's size and the
        // resize below adds a voice: three voices, all playing, give 3.
        voice = static_cast<int>(free - voices_.begin());
    }
    if (voice < 0) return -1;
    if (voice >= static_cast<int>(voices_.size())) voices_.resize(voice + 1);
    voices_[voice] = {true, Clamp01(volume)};
    // Trimming waits until the log holds twice kRecentPlays, then keeps the newest half, so the
    // erase at the front is rare.
    if (played_.size() >= 2 * kRecentPlays)
        played_.erase(played_.begin(), played_.end() - static_cast<std::ptrdiff_t>(kRecentPlays));
    played_.push_back({clip.name, voice, Clamp01(volume), loop});
    return voice;
}

void NullAudioSystem::Stop(int voice) {
    if (Voice* v = VoiceAt(voice)) v->playing = false;
}

void NullAudioSystem::StopAll() {
    for (Voice& v : voices_) v.playing = false;
}

void NullAudioSystem::SetVolume(int voice, float volume) {
    if (Voice* v = VoiceAt(voice)) v->volume = Clamp01(volume);
}

bool NullAudioSystem::IsPlaying(int voice) const {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) && voices_[voice].playing;
}

float NullAudioSystem::VolumeOf(int voice) const {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) ? voices_[voice].volume : 0.0f;
}

void NullAudioSystem::PlayMusic(const AudioClip& clip, float volume) {
    music_ = clip.name;
    musicVolume_ = Clamp01(volume);
}

void NullAudioSystem::SetMusicVolume(float volume) {
    musicVolume_ = Clamp01(volume);
}

void NullAudioSystem::SetListenerVolume(float volume) {
    listener_ = Clamp01(volume);
}

}  // namespace engine
