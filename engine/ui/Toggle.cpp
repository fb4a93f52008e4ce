/*
 * Switches a check graphic on and off and keeps the toggles of a group exclusive. A change goes
 * through Set, which asks the group for permission, stores the state, has the group turn the
 * others off, and then updates the graphic and raises the event. The group holds plain pointers,
 * so toggles register and unregister themselves.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins over the one already on.
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.get();
    // A group that must keep one toggle on refuses to turn its only active one off.
    if (!on && group && !group->allowSwitchOff() && group->ActiveToggle() == this) return;
    isOn_ = on;
    // The others go off first, so their listeners run before this toggle's own.
    if (on && group) group->NotifyToggleOn(this);
    UpdateGraphic();
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic_.get()) g->gameObject().SetActive(isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff_;
    // Lifting the rule for the loop lets Set turn off the last active toggle too.
    allowSwitchOff_ = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->SetIsOn(false);
    allowSwitchOff_ = keep;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Iterating over a copy lets a listener change the group's membership. State is written
    // directly, as Set could refuse the change.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (t != on && t->isOn()) {
            t->isOn_ = false;
            t->UpdateGraphic();
            t->onValueChanged_.Invoke(false);
        }
    }
}

}  // namespace engine
