/*
 * Lends out the installed sound output, which it never owns, or one shared silent output while
 * none is set.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioSystem.h"

namespace engine {

namespace {
AudioSystem* g_current = nullptr;
}  // namespace

AudioSystem& AudioSystem::Current() {
    static NullAudioSystem silent;
    return g_current ? *g_current : silent;
}

void AudioSystem::SetCurrent(AudioSystem* system) {
    g_current = system;
}

}  // namespace engine
