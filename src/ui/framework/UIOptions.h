#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace UIFrame {

// One choice among several option objects (each with a button and a text); a marker sits on
// the chosen one and its text takes the checked colour.
class UIOptions : public engine::Component {
public:
    engine::GameObject* objChecked = nullptr;
    std::vector<engine::GameObject*> lstOptions;
    engine::Color colNormal{1, 1, 1, 1};
    engine::Color colChecked{1, 0.92156863f, 0.015686275f, 1};
    engine::Event<int> onValueChanged;

    int selectedIndex() const { return _selectedIndex; }
    // Clamped to the options; an unchanged value does nothing.
    void Set(int value, bool sendCallback);

protected:
    void Start() override;

private:
    void UpdateView();

    int _selectedIndex = 0;
    engine::ConnectionBag _buttons;
};

}  // namespace UIFrame
