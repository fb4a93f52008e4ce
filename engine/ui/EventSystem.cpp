/*
 * Turns each frame's touches into handler calls. Process finds the Pointer record for a finger and
 * passes it to Press, Move or Release. Press picks the press, click and drag targets by raycast,
 * and the later steps keep using those rather than whatever lies under the pointer. Targets are
 * held as weak references because handlers may destroy objects between calls, so they are read
 * again before use.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

namespace {
GameObject* ObjectOf(Graphic* g) {
    return g ? &g->gameObject() : nullptr;
}
}  // namespace

Graphic* EventSystem::RaycastTop(Vector2 screenPoint) {
    const auto& canvases = Canvas::RootCanvases();
    // Testing before the decrement lets the unsigned index reach 0 without wrapping.
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* canvas = canvases[i];
        auto* raycaster = canvas->GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
        // Fits the canvas to the current screen before its graphics are tested against the point.
        canvas->Refresh();
        if (Graphic* hit = raycaster->Raycast(screenPoint)) return hit;
    }
    return nullptr;
}

// Records outlive their release and are reused by finger id. Adding one may move the others, so a
// returned reference holds only until the next new id.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (auto& p : pointers_)
        if (p.data.pointerId == id) return p;
    pointers_.emplace_back();
    pointers_.back().data.pointerId = id;
    return pointers_.back();
}

void EventSystem::Process() {
    for (const Touch& t : Input::touches()) {
        Pointer& p = PointerFor(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                Press(p, t.position);
                break;
            case TouchPhase::Moved:
                // Without a press on record there are no targets, so moves and releases of an
                // inactive pointer are ignored.
                if (p.active) Move(p, t.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (p.active) Release(p, t.position, t.phase == TouchPhase::Canceled);
                break;
        }
    }
    Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) Scroll(Input::mousePosition(), wheel);
}

void EventSystem::Press(Pointer& p, Vector2 position) {
    if (p.active) Release(p, p.data.position, true);  // a lost release: end the old press
    PointerEventData& d = p.data;
    // The reset below wipes the whole record, so the id is carried across it.
    int id = d.pointerId;
    d = PointerEventData{};
    d.pointerId = id;
    d.position = d.pressPosition = position;
    d.eligibleForClick = true;
    d.clickCount = 1;
    p.active = true;

    GameObject* over = ObjectOf(RaycastTop(position));
    d.pointerEnter = d.rawPointerPress = over;

    GameObject* press = GetEventHandler<IPointerDownHandler>(over);
    p.click = GetEventHandler<IPointerClickHandler>(over);
    // Without a down handler the click target stands in as the press target, so it can still
    // receive the pointer-up.
    p.press = press ? press : p.click.get();
    d.pointerPress = p.press.get();
    GameObject* drag = GetEventHandler<IDragHandler>(over);
    p.drag = drag;
    d.pointerDrag = drag;

    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Read through the weak reference again, since the down handler may have destroyed the target.
    Execute<IInitializePotentialDragHandler>(
        p.drag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(Pointer& p, Vector2 position) {
    PointerEventData& d = p.data;
    // Must come before position is overwritten, or the delta would be zero.
    d.delta = position - d.position;
    d.position = position;
    if (d.delta.x == 0 && d.delta.y == 0) return;
    d.pointerEnter = ObjectOf(RaycastTop(position));
    GameObject* drag = p.drag.get();
    d.pointerDrag = drag;
    if (!drag) return;
    // Distance is measured from the press, not per step: from (100, 100) to (106, 108) is 10
    // pixels, enough at the default threshold. Once begun, the drag rules out a click even if the
    // pointer returns.
    if (!d.dragging && Vector2::Distance(position, d.pressPosition) >= dragThreshold_) {
        d.dragging = true;
        d.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // A press on something else (a button inside a scroll view) lets go when the drag
        // starts.
        if (GameObject* press = p.press.get(); press && press != drag) {
            d.pointerPress = press;
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            // Cleared so that Release doesn't send this object a second pointer-up.
            p.press = nullptr;
            d.pointerPress = nullptr;
        }
    }
    // The move that begins a drag also delivers its first OnDrag.
    if (d.dragging) {
        drag = p.drag.get();  // a begin-drag handler may have destroyed it
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::Release(Pointer& p, Vector2 position, bool canceled) {
    // A release at a new place counts as a move first, so a quick flick can still start a drag and
    // lose its click.
    if (position.x != p.data.position.x || position.y != p.data.position.y) Move(p, position);
    PointerEventData& d = p.data;
    d.delta = {};
    GameObject* over = ObjectOf(RaycastTop(position));
    d.pointerEnter = over;
    d.pointerPress = p.press.get();
    Execute<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Compares click handlers, not graphics: pressing a button's label and releasing on its icon
    // still clicks. The pointer-up has already gone out, and p.click is empty if that destroyed
    // the target.
    if (!canceled && d.eligibleForClick && p.click &&
        GetEventHandler<IPointerClickHandler>(over) == p.click.get()) {
        Execute<IPointerClickHandler>(p.click.get(),
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging) {
        Execute<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    // State is cleared only after the last handler, so that OnEndDrag still sees dragging as true.
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = d.pointerDrag = d.rawPointerPress = nullptr;
    p.press = p.click = p.drag = nullptr;
    p.active = false;
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    // The wheel gets a record of its own, leaving any press in progress untouched.
    PointerEventData d;
    d.pointerId = -1;
    d.position = position;
    d.scrollDelta = delta;
    d.pointerEnter = ObjectOf(RaycastTop(position));
    GameObject* target = GetEventHandler<IScrollHandler>(d.pointerEnter);
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(d); });
}

void EventSystem::Install() {
    Input::Install();
    Runtime::SetStage(Runtime::Stage::PointerEvents, &EventSystem::Process);
}

void EventSystem::ResetStatics() {
    Runtime::SetStage(Runtime::Stage::PointerEvents, nullptr);
    // Presses in progress are dropped without a pointer-up or end-drag call.
    pointers_.clear();
    dragThreshold_ = 10;
}

}  // namespace engine

TILEVO_REGISTER_RESET(engine::EventSystem);
