#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace UIFrame {

class UITabBtnGroup;
class UITabPage;

// One tab: its look follows its selection, and it shows its page while selected. Opening the
// page clears its red point.
class UITabButton : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::RectTransform* myRectTrans = nullptr;
    UITabBtnGroup* group = nullptr;
    UITabPage* page = nullptr;
    // The backgrounds and the icons are optional, each as a pair.
    engine::RectTransform* bgNormal = nullptr;
    engine::RectTransform* bgSelected = nullptr;
    engine::GameObject* iconNormal = nullptr;
    engine::GameObject* iconSelected = nullptr;
    engine::GameObject* objRedPoint = nullptr;
    engine::Event<> onClick;

    bool isSelected() const { return _isSelected; }
    // Sets the state and updates the view (the group is not told).
    void SetSelected(bool selected);
    void UpdateView();
    void ShowRedPoint();
    void HideRedPoint();

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool _isSelected = false;
};

}  // namespace UIFrame
