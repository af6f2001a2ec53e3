#pragma once

#include "platform/math/Vector2.h"

namespace engine {

// What a pointer event tells its handler. Positions are screen pixels from the bottom-left.
struct PointerEvent {
    int pointerId = -1;  // -1 the mouse, otherwise the finger
    Vector2 position;
    Vector2 delta;          // movement since the pointer's previous event
    Vector2 pressPosition;  // where the press began
};

// A component receives the pointer events of the interfaces it implements. The UI system
// hits the topmost raycast-target graphic under the pointer and gives each event to the
// nearest object at or above it with an active, enabled component that handles it (every
// such component of that object gets it).
//
//   down: on press. up: on release, to the object that got the down (wherever the pointer
//   is then). click: on release over the object that would take a click at the press, unless
//   a drag went to another object. begin drag, drag: to the drag handler under the press,
//   once the pointer has moved past the drag threshold, then on each movement. end drag: on
//   release.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
