#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tilevo::app {

// Small builders for the review scenes: objects anchored at a point of their parent.
engine::Image* MakeImage(engine::GameObject* parent, std::string name, std::string_view sprite,
                         engine::Vector2 position, engine::Vector2 size,
                         engine::Image::Type type = engine::Image::Type::Simple,
                         engine::Vector2 anchor = {0.5f, 0.5f});
engine::Text* MakeText(engine::GameObject* parent, std::string name, std::string text,
                       engine::Vector2 position, engine::Vector2 size, float fontSize,
                       engine::Color color,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                       engine::Vector2 anchor = {0.5f, 0.5f});
// A full-screen background picture.
engine::Image* MakeBackground(engine::GameObject* parent, std::string_view sprite);

}  // namespace tilevo::app
