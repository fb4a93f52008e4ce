#pragma once

#include <functional>
#include <string>

#include "engine/core/Prefab.h"

namespace UIFrame {

// A panel template: its components are added while the new root is inactive, so their fields
// are set before their creation hooks run, as when a laid-out template is copied.
engine::Prefab MakePanelTemplate(std::string name,
                                 std::function<void(engine::GameObject& root)> build);

}  // namespace UIFrame
