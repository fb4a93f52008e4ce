#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The simulated network's own look, shared by its banner and its full-screen ads: plain and
// light, so that nobody takes it for part of the game.
namespace adsim::look {

constexpr engine::Color kInk = engine::Color::FromRgb(0x1E2230);
constexpr engine::Color kMuted = engine::Color::FromRgb(0x6B7080);
constexpr engine::Color kBadge = engine::Color::FromRgb(0xFFC400);
constexpr engine::Color kPaper = engine::Color::FromRgb(0xF4F5F8);

// A child with a fixed rectangle.
engine::GameObject* Box(engine::GameObject& parent, const char* name, engine::Vector2 anchor,
                        engine::Vector2 size, engine::Vector2 position);

// A tinted image; a named sprite is drawn nine-sliced.
engine::Image* Paint(engine::GameObject& go, const char* sprite, engine::Color color);

// A text filling its parent that lets clicks through.
engine::Text* Label(engine::GameObject& parent, const char* name, const std::string& text,
                    float size, engine::Color color, bool bold,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

}  // namespace adsim::look
