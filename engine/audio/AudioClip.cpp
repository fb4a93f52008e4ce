/*
 * Keeps the process's sound clips in one table by name, shared by lookups, additions and listings
 * until a reset empties it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/NamedRegistry.h"
#include "engine/core/StaticResets.h"

namespace engine {

namespace {
NamedRegistry<AudioClip>& Table() {
    // Built on first use, so it is ready even during static initialisation.
    static NamedRegistry<AudioClip> table;
    return table;
}
}  // namespace

const AudioClip* AudioClipRegistry::Find(std::string_view name) {
    return Table().Find(name);
}
const AudioClip* AudioClipRegistry::Add(AudioClip clip) {
    return Table().Add(std::move(clip));
}
std::vector<std::string> AudioClipRegistry::Names() {
    return Table().Names();
}
void AudioClipRegistry::ResetStatics() {
    Table().Clear();
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::AudioClipRegistry);
