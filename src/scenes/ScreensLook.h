#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Tile::UI {
class UIEndScoreDialog;
}

// Pieces shared by the HUD and the end-of-game dialogs, on top of the panel look.
namespace Tile::Scenes {

inline constexpr engine::Color kScreenInk = engine::Color::FromRgb(0x5A3E2B);
inline constexpr engine::Color kScreenGold = engine::Color::FromRgb(0xFFC93C);

// A child object of the given size and position (centre anchored) with a picture.
engine::Image* AddPicture(engine::GameObject& parent, const std::string& name, const char* sprite,
                          engine::Vector2 size, engine::Vector2 position,
                          engine::Color color = engine::Color::white());
// A text on a child of the given size and position (centre anchored).
engine::Text* AddTextAt(engine::GameObject& parent, const std::string& name,
                        const std::string& text, float fontSize, engine::Color color,
                        engine::Vector2 size, engine::Vector2 position);
// A pill button with an icon left of its caption.
engine::Button* AddIconButton(engine::GameObject& parent, const std::string& name,
                              const std::string& caption, const char* sprite, const char* icon,
                              engine::Vector2 size, engine::Vector2 position);
// A round button that is only an icon.
engine::Button* AddRoundButton(engine::GameObject& parent, const std::string& name,
                               const char* sprite, const char* icon, float diameter,
                               engine::Vector2 position);
// A "Play" clip: a quick pulse of the animator's object.
void AddPulseClip(engine::Animator& animator, const std::string& trigger, float scale);

// The body shared by the classic end screens: title, the counted score, the restart button,
// the home button and the count-up sound. Returns the body for the screen's own extras.
engine::GameObject* BuildEndScoreLayout(engine::GameObject& root, UI::UIEndScoreDialog& dialog,
                                        const std::string& title);

}  // namespace Tile::Scenes
