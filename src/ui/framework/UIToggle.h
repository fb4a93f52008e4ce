#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Toggle.h"

namespace engine {
class Text;
}

namespace UIFrame {

// A toggle whose label takes a colour while it is on and that reports its order when it turns
// on (a tab strip of toggles).
class UIToggle : public engine::Toggle {
public:
    engine::Text* txtLabel = nullptr;
    engine::Color selectedColor{1, 1, 1, 1};
    // Alpha 0: the label's own colour at creation.
    engine::Color defColor{0, 0, 0, 0};
    int order = 0;
    engine::Event<int> onSelected;

protected:
    void Awake() override;

private:
    engine::ScopedConnection _value;
};

}  // namespace UIFrame
