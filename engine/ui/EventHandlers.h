#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class PointerButton { Left, Right, Middle };

// What a pointer handler learns about the pointer. Positions are screen pixels from the
// bottom-left.
struct PointerEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    GameObject* pointerEnter = nullptr;     // the raycast target under the pointer
    GameObject* pointerPress = nullptr;     // the object that took the press
    GameObject* pointerDrag = nullptr;      // the object that takes the drag
    GameObject* rawPointerPress = nullptr;  // the raycast target hit by the press
    // Cleared for each handler call; a handler may set it (kept for handlers that hand events
    // on by hand).
    bool used = false;
    void Use() { used = true; }
};

// Components implement these to receive pointer events. The event system sends each kind to
// the first object, from the raycast target up through its parents, with a handler for it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// Called on the drag target when the press begins, before any drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
