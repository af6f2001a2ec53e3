/*
 * Polls the input once a frame and turns it into press, drag, release and click calls on the
 * components under each pointer. Mouse and touches feed the same press, move and release steps. A
 * press picks the objects that receive the rest of the gesture and stores them in the pointer, so
 * later steps reach them even when the pointer has moved off; only the click looks again at what
 * lies underneath. The press also chooses the input field that typed text goes to.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HandlerAbove.h"
#include "platform/ui/InputField.h"

namespace engine {
namespace {

// Every live component of the object handling H; by index, since a handler may add more.
template <class H, class Call>
void deliver(GameObject* object, Call call) {
    // Callers pass lookup results unchecked; no object means no delivery.
    if (!object) return;
    const auto& components = object->components();
    // The starting count keeps out components added by a handler, and the size is read again in
    // case the list has shrunk.
    for (std::size_t i = 0, n = components.size(); i < n && i < components.size(); ++i) {
        Component* component = components[i].get();
        // Liveness is tested just before each call, so a handler can switch off a later one.
        if (auto* handler = dynamic_cast<H*>(component); handler && component->isActiveAndEnabled())
            call(*handler);
    }
}

}  // namespace

UiSystem::UiSystem(Engine& engine, const Input& input) : engine_(engine), input_(input) {
    engine_.addFrameListener(*this);
}

UiSystem::~UiSystem() {
    engine_.removeFrameListener(*this);
}

Graphic* UiSystem::Raycast(const Scene& scene, Vector2 screenPoint) const {
    return raycastTargetAt(scene, screenPoint, input_.screenSize());
}

GameObject* UiSystem::hitObject(Vector2 position) const {
    Graphic* hit = Raycast(engine_.activeScene(), position);
    return hit ? &hit->gameObject() : nullptr;
}

// --- frames ----------------------------------------------------------------------------

void UiSystem::beginFrame(float) {
    // hitObject reads the active scene, so there must be one before a pointer is handled.
    if (!engine_.scenes().hasActiveScene()) return;
    if (input_.touchCount() > 0)
        processTouches();
    else
        processMouse();
}

// Finds the pointer's record or adds one. The reference holds only until another id is added,
// since growing the vector can move the records.
UiSystem::Pointer& UiSystem::pointer(int id) {
    for (Pointer& known : pointers_)
        if (known.id == id) return known;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

void UiSystem::processMouse() {
    Pointer& mouse = pointer(-1);
    const Vector2 position = input_.mousePosition();
    const bool held = input_.GetMouseButton(0);
    // A press and a release may both have come since the last frame, in either order.
    if (mouse.pressed && input_.GetMouseButtonUp(0)) release(mouse, position);
    // Up then down: the old press was released above and a new one starts here and stays held.
    // Down then up: nothing was pressed above, so the press starts here and the next test releases
    // it.
    if (input_.GetMouseButtonDown(0)) press(mouse, position);
    if (mouse.pressed && !held)
        release(mouse, position);
    else if (mouse.pressed)
        move(mouse, position);
}

void UiSystem::processTouches() {
    for (int i = 0; i < input_.touchCount(); ++i) {
        const Touch touch = input_.GetTouch(i);
        Pointer& finger = pointer(touch.fingerId);
        // A finger that went down and up between two frames still presses first.
        if (!finger.pressed) press(finger, touch.position);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            release(finger, touch.position);
        else
            move(finger, touch.position);
    }
}

// --- one pointer -----------------------------------------------------------------------

PointerEvent UiSystem::eventFor(const Pointer& pointer, Vector2 delta) const {
    return {pointer.id, pointer.position, delta, pointer.pressPosition};
}

void UiSystem::press(Pointer& pointer, Vector2 position) {
    pointer.pressed = true;
    pointer.dragging = false;
    pointer.eligibleForClick = true;
    pointer.position = pointer.pressPosition = position;
    GameObject* hit = hitObject(position);
    // Focus moves first, so a field that loses it has ended its edit before OnPointerDown runs.
    focus(hit);
    GameObject* down = handlerAbove<PointerDownHandler>(hit);
    pointer.click = handlerAbove<PointerClickHandler>(hit);
    // Without a down handler the clickable object counts as the pressed one, so it still gets the
    // pointer-up.
    pointer.press = down ? down : pointer.click.get();
    pointer.drag = handlerAbove<DragHandler>(hit);
    const PointerEvent event = eventFor(pointer);
    deliver<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void UiSystem::move(Pointer& pointer, Vector2 position) {
    const Vector2 delta = position - pointer.position;
    if (delta == Vector2::zero()) return;
    pointer.position = position;
    GameObject* drag = pointer.drag.get();
    if (!drag) return;
    const PointerEvent event = eventFor(pointer, delta);
    // Distance is measured from the press, not the last frame, so slow movement adds up: at a
    // threshold of 10, steps of 4 pixels in one direction begin the drag on the third, at 12.
    if (!pointer.dragging &&
        (position - pointer.pressPosition).sqrMagnitude() >= dragThreshold * dragThreshold) {
        pointer.dragging = true;
        deliver<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(event); });
        // The drag takes the pointer from a different pressed object: it is let go unclicked.
        if (GameObject* pressed = pointer.press.get(); pressed && pressed != drag) {
            deliver<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
            pointer.eligibleForClick = false;
            pointer.press = nullptr;
        }
    }
    // The frame that begins a drag also sends its first OnDrag.
    if (pointer.dragging)
        deliver<DragHandler>(pointer.drag.get(), [&](DragHandler& h) { h.OnDrag(event); });
}

void UiSystem::release(Pointer& pointer, Vector2 position) {
    const Vector2 delta = position - pointer.position;
    pointer.position = position;
    const PointerEvent event = eventFor(pointer, delta);
    // Looked up before the pointer-up is delivered, so a handler that hides or moves the object
    // cannot change what counts as under the release.
    GameObject* clickHere = handlerAbove<PointerClickHandler>(hitObject(position));
    deliver<PointerUpHandler>(pointer.press.get(),
                              [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    // Press and release must find the same click handler. A drag on the pressed object itself
    // leaves the click possible.
    if (pointer.eligibleForClick && clickHere && pointer.click.get() == clickHere)
        deliver<PointerClickHandler>(clickHere,
                                     [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    if (pointer.dragging)
        deliver<EndDragHandler>(pointer.drag.get(), [&](EndDragHandler& h) { h.OnEndDrag(event); });
    const int id = pointer.id;
    // Drops the gesture's targets but keeps the id, by which pointer() finds this record again.
    pointer = {};
    pointer.id = id;
}

// --- text entry ------------------------------------------------------------------------

void UiSystem::focus(GameObject* hit) {
    InputField* field = hit ? hit->GetComponentInParent<InputField>() : nullptr;
    // Pressing a field that takes no input counts as pressing none, and ends the current edit.
    if (field && !field->IsInteractable()) field = nullptr;
    InputField* previous = focused_.get();
    if (previous == field) return;
    // Replaced before EndEdit, so code run by it already sees the new focus.
    focused_ = field;
    if (previous) previous->EndEdit();
}

InputField* UiSystem::focusedInputField() const {
    return focused_.get();
}

void UiSystem::typeText(std::string_view text) {
    if (InputField* field = focused_.get()) field->Type(text);
}

void UiSystem::backspace() {
    if (InputField* field = focused_.get()) field->Backspace();
}

void UiSystem::submit() {
    InputField* field = focused_.get();
    focused_ = nullptr;
    if (field) field->EndEdit();
}

}  // namespace engine
