#include "engine/audio/sdl/SdlMixerAudio.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/sdl/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"

namespace engine {

namespace {
int MixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// Empty when the device is open, else why not.
std::string OpenDevice() {
    std::string loadError;
    const MixerLibrary* mixer = MixerLibrary::Load(loadError);
    if (!mixer) return "cannot load the mixer: " + loadError;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        mixer->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0)
        return std::string();
    std::string error = SDL_GetError();
    // The subsystem is left to SDL_Quit: stopping it waits for its device-watching thread,
    // up to a tenth of a second, which the first frame would wait for.
    return error.empty() ? std::string("unknown error") : error;
}

}  // namespace

std::future<std::string> SdlMixerAudio::StartOpening() {
    // SDL keeps its error text per thread: it is handed back, not read on the caller's. The
    // browser build has no threads: the device opens when it is asked for.
    return std::async(kBesideCaller, [] {
        std::string error = OpenDevice();
        // SDL frees its data for this thread (the error text) only when told: the thread is
        // not one of its own.
        if constexpr (kHasThreads) SDL_TLSCleanup();
        return error;
    });
}

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(std::future<std::string>& opening) {
    const std::string error = opening.get();
    if (!error.empty()) {
        Log::Warning(fmt::format("[Audio] no audio device ({0}); the game runs silent", error));
        return nullptr;
    }
    int rate = 0, channels = 0;
    uint16_t format = 0;
    Mixer().QuerySpec(&rate, &format, &channels);
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio(rate, format, channels));
}

SdlMixerAudio::SdlMixerAudio(int rate, uint16_t format, int channels)
    : rate_(rate), format_(format), channels_(channels), limiter_(rate) {
    Mixer().AllocateChannels(kVoices + 1);
    Mixer().ReserveChannels(1);  // channel 0 is the music's
    limited_ = format_ == AUDIO_S16SYS && channels_ > 0;
    if (limited_)
        Mixer().SetPostMix(&SdlMixerAudio::PostMix, this);
    else
        Log::Warning(fmt::format("[Audio] device format {0:#x}: the mix is not limited", format_));
    Log::Info(fmt::format("[Audio] mixer open: {0} Hz, {1} channel(s)", rate_, channels_));
}

SdlMixerAudio::~SdlMixerAudio() {
    Mixer().HaltChannel(-1);
    Mixer().SetPostMix(nullptr, nullptr);
    for (auto& [clip, c] : chunks_) Mixer().FreeChunk(c.chunk);
    Mixer().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::ChunkOf(const AudioClip& clip) {
    Converted& c = chunks_[&clip];
    // A clip replaced in the registry keeps its address; its samples tell it apart.
    if (c.chunk && c.source == clip.samples.data() && c.count == clip.samples.size())
        return c.chunk;
    if (c.chunk) {
        Mixer().HaltChannel(-1);
        Mixer().FreeChunk(c.chunk);
        c.chunk = nullptr;
    }
    if (clip.samples.empty()) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_,
                          static_cast<uint8_t>(channels_), rate_) < 0) {
        Log::Warning(fmt::format("[Audio] cannot convert {0}: {1}", clip.name, SDL_GetError()));
        return nullptr;
    }
    size_t bytes = clip.samples.size() * sizeof(int16_t);
    cvt.len = static_cast<int>(bytes);
    c.bytes.reset(new uint8_t[bytes * std::max(cvt.len_mult, 1)]);
    std::memcpy(c.bytes.get(), clip.samples.data(), bytes);
    cvt.buf = c.bytes.get();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    c.chunk = Mixer().QuickLoad_RAW(c.bytes.get(),
                                    static_cast<uint32_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    // Summed with headroom; the limiter after the mix brings the level back.
    if (c.chunk && limited_) Mixer().VolumeChunk(c.chunk, MIX_MAX_VOLUME / MixLimiter::kHeadroom);
    c.source = clip.samples.data();
    c.count = clip.samples.size();
    return c.chunk;
}

// The audio thread, after every channel was summed into the stream.
void SdlMixerAudio::PostMix(void* self, uint8_t* stream, int length) {
    auto* audio = static_cast<SdlMixerAudio*>(self);
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(audio->channels_);
    audio->limiter_.Process(reinterpret_cast<int16_t*>(stream),
                            static_cast<size_t>(length) / frameBytes, audio->channels_);
}

int SdlMixerAudio::Play(const AudioClip& clip, int voice, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return -1;
    // Voices are numbered from 0; mixer channel 0 belongs to the music.
    int channel = voice == kAnyVoice ? -1 : voice + 1;
    if (voice != kAnyVoice && (voice < 0 || voice >= kVoices)) return -1;
    int used = Mixer().PlayChannel(channel, chunk, loop ? -1 : 0);
    if (used < 0) return -1;
    Mixer().Volume(used, MixVolume(volume));
    return used - 1;
}

void SdlMixerAudio::Stop(int voice) {
    if (voice >= 0 && voice < kVoices) Mixer().HaltChannel(voice + 1);
}

void SdlMixerAudio::StopAll() {
    for (int v = 0; v < kVoices; ++v) Mixer().HaltChannel(v + 1);
}

void SdlMixerAudio::SetVolume(int voice, float volume) {
    if (voice >= 0 && voice < kVoices) Mixer().Volume(voice + 1, MixVolume(volume));
}

bool SdlMixerAudio::IsPlaying(int voice) const {
    return voice >= 0 && voice < kVoices && Mixer().Playing(voice + 1) != 0;
}

void SdlMixerAudio::PlayMusic(const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    Mixer().PlayChannel(kMusicChannel, chunk, -1);
    Mixer().Volume(kMusicChannel, MixVolume(volume));
}

void SdlMixerAudio::SetMusicVolume(float volume) {
    Mixer().Volume(kMusicChannel, MixVolume(volume));
}

void SdlMixerAudio::StopMusic() {
    Mixer().HaltChannel(kMusicChannel);
}

void SdlMixerAudio::SetListenerVolume(float volume) {
    listener_ = std::clamp(volume, 0.0f, 1.0f);
    Mixer().MasterVolume(MixVolume(listener_));
}

void SdlMixerAudio::SetPaused(bool paused) {
    paused_ = paused;
    // -1: every channel, the music loop's included.
    if (paused)
        Mixer().Pause(-1);
    else
        Mixer().Resume(-1);
}

}  // namespace engine
