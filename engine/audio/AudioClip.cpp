#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Table() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> table;
    return table;
}
}  // namespace

const AudioClip* AudioClipRegistry::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second.get();
}

const AudioClip* AudioClipRegistry::Add(AudioClip clip) {
    auto& slot = Table()[clip.name];
    if (slot) {
        *slot = std::move(clip);  // keep the address: sources hold the pointer
    } else {
        slot = std::make_unique<AudioClip>(std::move(clip));
    }
    return slot.get();
}

std::vector<std::string> AudioClipRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, _] : Table()) names.push_back(name);
    return names;
}

void AudioClipRegistry::ResetStatics() { Table().clear(); }

}  // namespace engine
