#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class HorizontalLayoutGroup;
}

namespace UIFrame {

class UITabButton;

// Keeps one tab of its buttons selected.
class UITabBtnGroup : public engine::Component {
public:
    engine::HorizontalLayoutGroup* horizontalLayoutGroup = nullptr;  // optional
    std::vector<UITabButton*> tabBtns;

    // Deselects every other button and lays the row out again (sizes follow selection).
    void OnTabSelected(UITabButton* selected);
};

}  // namespace UIFrame
