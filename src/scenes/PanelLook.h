#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace UIFrame {
class UIDialog;
}

// The shared look of screens and dialogs: a dimming mask, a rounded panel with a title and
// clear buttons, drawn with the procedural interface pictures when they are loaded.
namespace Tile::Scenes {

engine::Image* AddImage(engine::GameObject& go, const char* sprite, engine::Color color);
engine::Text* AddLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                       float fontSize, engine::Color color);
// A pill button with a caption ("btn_green", "btn_yellow", ...).
engine::Button* AddButton(engine::GameObject& parent, const std::string& name,
                          const std::string& caption, const char* sprite, engine::Vector2 size,
                          engine::Vector2 position);

// Fills a dialog root: stretched mask, a rounded body of the given size with the title on
// top, and the UIDialogAnim pop-in. Returns the body.
engine::GameObject* BuildDialogLook(engine::GameObject& root, UIFrame::UIDialog& dialog,
                                    const std::string& title, engine::Vector2 bodySize);

// Fills a full-screen root: a stretched background and a title bar.
void BuildScreenLook(engine::GameObject& root, const std::string& title, engine::Color background);

}  // namespace Tile::Scenes
