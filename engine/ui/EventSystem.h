#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class GameObject;
class Graphic;

// Routes the frame's touches to the UI. The target of a pointer is the topmost raycast target
// under it: root canvases from the highest sorting order down, inside a canvas later siblings
// and children above earlier ones. Each event goes to the first object, from the target up
// through its parents, that has a handler of that kind. A click fires on release over the
// object that took the press, unless a drag began (the pointer moved dragThreshold pixels).
class EventSystem {
public:
    static float pixelDragThreshold() { return dragThreshold_; }
    static void SetPixelDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // The topmost raycast target under the screen point, or null.
    static Graphic* RaycastTop(Vector2 screenPoint);
    // True when a pointer is over a raycast target of any canvas.
    static bool IsPointerOverGameObject(Vector2 screenPoint) { return RaycastTop(screenPoint); }

    // The first object from start upward with an enabled handler of kind H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* start);
    // Calls every enabled handler of kind H on object; false when it has none.
    template <class H, class F>
    static bool Execute(GameObject* object, F&& call);

    // Sends this frame's touches (and mouse scroll) as pointer events. Install() makes it the
    // frame's pointer-event stage, right after input (Runtime::Stage).
    static void Process();
    static void Install();
    static void ResetStatics();

private:
    struct Pointer {
        PointerEventData data;
        WeakRef<GameObject> press;
        WeakRef<GameObject> click;  // the click handler found at the press
        WeakRef<GameObject> drag;
        bool active = false;
    };
    static Pointer& PointerFor(int id);
    static void Press(Pointer& p, Vector2 position);
    static void Move(Pointer& p, Vector2 position);
    static void Release(Pointer& p, Vector2 position, bool canceled);
    static void Scroll(Vector2 position, Vector2 delta);

    static inline float dragThreshold_ = 10;
    static inline std::vector<Pointer> pointers_;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

template <class H>
engine::GameObject* engine::EventSystem::GetEventHandler(GameObject* start) {
    for (GameObject* go = start; go; go = go->parent()) {
        for (auto& c : go->components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return go;
        }
    }
    return nullptr;
}

template <class H, class F>
bool engine::EventSystem::Execute(GameObject* object, F&& call) {
    if (!object) return false;
    bool any = false;
    // Handlers may add components; walk by index over a stable count.
    size_t n = object->components().size();
    for (size_t i = 0; i < n && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) {
            call(*h);
            any = true;
        }
    }
    return any;
}
