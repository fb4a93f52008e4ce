#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
struct Sprite;
struct AudioClip;
}  // namespace engine

namespace Tile {

// Configuration assets name their pictures, sounds and templates; the art and the synthesiser
// register them by name at start-up, so references resolve on each use. A name that finds
// nothing gives null and one warning per name.
struct SpriteRef {
    std::string name;
    const engine::Sprite* Get() const;
};

struct AudioRef {
    std::string name;
    const engine::AudioClip* Get() const;
};

// An object template, instantiated by name by whoever shows it.
struct TemplateRef {
    std::string name;
    const TemplateRef* Get() const { return name.empty() ? nullptr : this; }
};

void to_json(nlohmann::json& j, const SpriteRef& v);
void from_json(const nlohmann::json& j, SpriteRef& v);
void to_json(nlohmann::json& j, const AudioRef& v);
void from_json(const nlohmann::json& j, AudioRef& v);
void to_json(nlohmann::json& j, const TemplateRef& v);
void from_json(const nlohmann::json& j, TemplateRef& v);

}  // namespace Tile
