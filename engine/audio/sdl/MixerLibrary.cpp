/*
 * Binds the mixer's calls once per process and keeps either a full table or the reason there is
 * none. Load() and Mixer() both read that one result, so a successful Load() has to come before
 * Mixer().
 */
#include "engine/audio/sdl/MixerLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <optional>

namespace engine {

namespace {

struct Loaded {
    std::optional<MixerLibrary> library;
    std::string error;
};

#ifdef __EMSCRIPTEN__

// The browser build links the mixer into the program (a page loads no shared objects): the
// table points at its calls.
Loaded LoadOnce() {
    Loaded out;
    MixerLibrary lib;
#define TILEVO_MIXER_BIND(name) lib.name = &Mix_##name;
    TILEVO_MIXER_CALLS(TILEVO_MIXER_BIND)
#undef TILEVO_MIXER_BIND
    out.library = lib;
    return out;
}

#else

constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

Loaded LoadOnce() {
    Loaded out;
    // The handle is never closed, since the resolved pointers stay valid only while the library is
    // loaded.
    void* handle = dlopen(kSoname, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        out.error = why ? why : kSoname;
        return out;
    }
    MixerLibrary lib;
// The first missing call returns from LoadOnce() with `library` still empty, so a half-filled
// table never gets out.
#define TILEVO_MIXER_RESOLVE(name)                                                   \
    lib.name = reinterpret_cast<decltype(&Mix_##name)>(dlsym(handle, "Mix_" #name)); \
    if (!lib.name) {                                                                 \
        out.error = std::string(kSoname) + " has no Mix_" #name;                     \
        return out;                                                                  \
    }
    TILEVO_MIXER_CALLS(TILEVO_MIXER_RESOLVE)
#undef TILEVO_MIXER_RESOLVE
    out.library = lib;
    return out;
}

#endif

const Loaded& Once() {
    // Initialising a local static is thread-safe: callers arriving meanwhile wait for it. A
    // failure is kept too, so later calls do not retry.
    static const Loaded loaded = LoadOnce();
    return loaded;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string& error) {
    const Loaded& loaded = Once();
    // On success `error` keeps whatever the caller had in it.
    if (!loaded.library) error = loaded.error;
    return loaded.library ? &*loaded.library : nullptr;
}

const MixerLibrary& Mixer() {
    return *Once().library;
}

}  // namespace engine
