#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace UIFrame {

// A check box drawn with two backgrounds and two icons.
class UICheckButton : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Image* imgBg = nullptr;
    const engine::Sprite* spNormalBg = nullptr;    // remembered from imgBg on first use
    const engine::Sprite* spSelectedBg = nullptr;  // optional: without it only the icons change
    engine::GameObject* imgIcon = nullptr;
    engine::GameObject* imgSelectedIcon = nullptr;
    engine::Event<bool> onValueChanged;

    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void Set(bool value, bool sendCallback);

    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    void UpdateView();

    bool m_IsOn = false;
};

}  // namespace UIFrame
