#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A root of UI drawing and hit-testing. Its object's rectangle becomes the screen in canvas
// units (see CanvasScaler), centred on the world origin with 0.005 world units per canvas unit.
// Root canvases draw in ascending sortingOrder; equal orders draw in the order they were
// enabled, later on top. A Canvas below another one is simply part of that canvas's tree.
class Canvas : public Component {
public:
    static constexpr Kind kKind = Component::kCanvas;
    Canvas() : Component(kKind) {}

    static constexpr float kWorldUnitsPerCanvasUnit = 0.005f;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // True when no ancestor holds a canvas.
    bool isRootCanvas() const;
    // Screen pixels per canvas unit (from the scaler; 1 without one).
    float scaleFactor() const;
    // Puts the root rectangle over the screen: size, scale, position. Cheap; the event and
    // render systems call it every frame.
    void Refresh();

    // Every enabled root canvas, drawing order (lowest first).
    static const std::vector<Canvas*>& RootCanvases();
    // The canvas whose scale the camera follows: the first root canvas in drawing order.
    static Canvas* Main();

    // An object with a Canvas, a CanvasScaler and a GraphicRaycaster.
    static Canvas* CreateRoot(std::string name, int sortingOrder = 0);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    uint64_t enableSerial_ = 0;
};

}  // namespace engine
