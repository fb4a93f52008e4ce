/*
 * Turns stored asset names into engine sprites and sounds, and reads and writes the three
 * reference types as plain JSON text. Get asks the registry on each call and keeps no pointer, so
 * a reference may be loaded from JSON before its asset is registered.
 */
#include "src/data/AssetRefs.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace Tile {

namespace {

void WarnOnce(const char* kind, const std::string& name) {
    // The key joins kind and name, so a sprite and a sound sharing a name each get their own
    // warning. insert reports true just the first time a key is added.
    static std::set<std::string> warned;
    if (warned.insert(std::string(kind) + "/" + name).second) {
        engine::Log::Warning("[AssetRef] No " + std::string(kind) + " named \"" + name + "\"");
    }
}

}  // namespace

const engine::Sprite* SpriteRef::Get() const {
    if (name.empty()) return nullptr;
    const engine::Sprite* sprite = engine::SpriteRegistry::Find(name);
    if (!sprite) WarnOnce("sprite", name);
    return sprite;
}

const engine::AudioClip* AudioRef::Get() const {
    if (name.empty()) return nullptr;
    const engine::AudioClip* clip = engine::AudioClipRegistry::Find(name);
    if (!clip) WarnOnce("sound", name);
    return clip;
}

// References are written as the plain name; null stands for none.
void to_json(nlohmann::json& j, const SpriteRef& v) {
    j = v.name;
}
void from_json(const nlohmann::json& j, SpriteRef& v) {
    // Null becomes the empty name, for which Get returns null without a warning. A value that is
    // neither null nor text makes get throw.
    v.name = j.is_null() ? "" : j.get<std::string>();
}
void to_json(nlohmann::json& j, const AudioRef& v) {
    j = v.name;
}
void from_json(const nlohmann::json& j, AudioRef& v) {
    v.name = j.is_null() ? "" : j.get<std::string>();
}
void to_json(nlohmann::json& j, const TemplateRef& v) {
    j = v.name;
}
void from_json(const nlohmann::json& j, TemplateRef& v) {
    v.name = j.is_null() ? "" : j.get<std::string>();
}

}  // namespace Tile
