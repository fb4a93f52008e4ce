#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch: a click flips it; its graphic (a check mark) shows only while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes; in a group, turning on turns the others
    // off, and turning off is refused when the group does not allow all off.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    Event<bool>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
    WeakRef<Graphic> graphic_;
    WeakRef<ToggleGroup> group_;
    Event<bool> onValueChanged_;
};

// At most one toggle of the group is on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();
    const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t);

    bool allowSwitchOff_ = false;
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
