#pragma once

#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine {

// SDL2_mixer, loaded when the audio opens rather than with the program: the library and its
// decoders (about seventy shared objects) then load on the opening thread instead of before
// the first frame. Only the calls the game makes are resolved. The browser build links it
// statically and binds the same calls without loading anything.
// clang-format off
#define TILEVO_MIXER_CALLS(X) \
    X(OpenAudio) \
    X(CloseAudio) \
    X(QuerySpec) \
    X(AllocateChannels) \
    X(ReserveChannels) \
    X(SetPostMix) \
    X(QuickLoad_RAW) \
    X(FreeChunk) \
    X(VolumeChunk) \
    X(PlayChannel) \
    X(HaltChannel) \
    X(Volume) \
    X(Playing) \
    X(MasterVolume) \
    X(Pause) \
    X(Resume)
// clang-format on

struct MixerLibrary {
#define TILEVO_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
    TILEVO_MIXER_CALLS(TILEVO_MIXER_POINTER)
#undef TILEVO_MIXER_POINTER

    // Loads it once for the process (any thread; it is never unloaded). Null when it is not
    // there or lacks a call, with the reason in `error`; never null in the browser build.
    static const MixerLibrary* Load(std::string& error);
};

// The library Load() gave; only after it succeeded.
const MixerLibrary& Mixer();

}  // namespace engine
