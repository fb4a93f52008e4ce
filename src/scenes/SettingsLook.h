#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace UIFrame {
class UIOnOffButton;
}

// Controls of the settings dialogs on top of the panel look: labelled rows with a switch or a
// slider.
namespace Tile::Scenes {

// An on/off switch: a dark track, a green fill that grows when on and a sliding white knob.
UIFrame::UIOnOffButton* AddOnOffSwitch(engine::GameObject& parent, const std::string& name,
                                       engine::Vector2 position);
// A row: an optional icon, a caption on the left; returns the row for its control.
engine::GameObject* AddSettingRow(engine::GameObject& parent, const std::string& name,
                                  const char* icon, const std::string& caption, float y);
// A horizontal slider with a track, a fill and a round handle.
engine::Slider* AddSlider(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                          engine::Vector2 position, float min, float max);

}  // namespace Tile::Scenes
