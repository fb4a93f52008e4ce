/*
 * Gives UI tests boxes to touch, a conversion from canvas to screen positions, and components that
 * note the events they receive. A test builds objects with Box, adds a Recorder or ClickOnly that
 * writes to a log the test owns, sends touches to points from ScreenOf, and compares the log.
 * Several components may share one log, which then shows the order of events across objects.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/host/TestHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace engine::testing {

// A rectangle with an Image at a canvas position (centre-anchored), sized in canvas units.
inline GameObject* Box(const std::string& name, GameObject* parent, Vector2 position,
                       Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetFixed({0.5f, 0.5f}, size, position);
    go->AddComponent<Image>();
    return go;
}

// Canvas position to screen pixels for the default 1080 x 2160 screen.
inline Vector2 ScreenOf(Vector2 canvas) {
    // Canvas positions count from the centre and screen pixels from the bottom-left, so {0, -150}
    // becomes {540, 930}. There is no scaling, so this holds only while one canvas unit is one
    // pixel.
    return canvas + Vector2{540, 1080};
}

// Writes "<object>:<event>" for every pointer event it receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    // The log is borrowed, so it must outlive the component.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData& e) override {
        Add("drag");
        // Overwritten by each drag event, so it holds the latest movement and not the sum.
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    void OnScroll(PointerEventData&) override { Add("scroll"); }
    Vector2 lastDelta;

private:
    // The object's name comes first, so objects that share a log need different names to be told
    // apart.
    void Add(const char* what) { log_->push_back(name() + ":" + what); }
    std::vector<std::string>* log_;
};

// Receives only clicks.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    // Borrows the log as Recorder does. With no press, drag or scroll interface here, a test can
    // see how a click reaches an object that handles nothing else.
    explicit ClickOnly(std::vector<std::string>* log) : log_(log) {}
    void OnPointerClick(PointerEventData&) override { log_->push_back(name() + ":click"); }

private:
    std::vector<std::string>* log_;
};

}  // namespace engine::testing
