/*
 * Works out where UI elements lie, afresh on each request, with nothing cached. placementOf climbs
 * from the element to its outermost canvas, and on the way back down placeInParent derives each
 * child's placement from its parent's. The static rectangle functions read the result in the
 * element's units or in screen pixels, and the member versions call them with their own object.
 */
#include "platform/ui/RectTransform.h"

#include <optional>

#include "platform/core/ComponentType.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform);

void RectTransform::describe(Describe<RectTransform>& d) {
    d.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = transform().localPosition();
    return {local.x, local.y};
}

void RectTransform::setAnchoredPosition(Vector2 position) {
    const Vector3 local = transform().localPosition();
    // z is carried over, so moving an element in the plane keeps its depth.
    transform().setLocalPosition({position.x, position.y, local.z});
}

namespace {

// An element's own coordinates: the origin is its pivot, placed at `origin` on the screen,
// with `scale` pixels per unit; its rectangle runs from `min` over `size` in those units.
struct Placement {
    Vector2 origin;
    Vector2 scale;
    Vector2 min;
    Vector2 size;
};

// Example: a default 100x100 element at local (10, 20) in a 1280x720 root canvas at scale 1.5. Its
// anchor point is (640, 360), its pivot (650, 380), its origin on screen (975, 570) and its min
// (-50, -50).
Placement placeInParent(const GameObject& element, const Placement& parent) {
    const auto* own = element.GetComponent<RectTransform>();
    const Vector2 anchorMin = own ? own->anchorMin : Vector2::zero();
    const Vector2 anchorMax = own ? own->anchorMax : Vector2::one();
    const Vector2 pivot = own ? own->pivot : Vector2(0.5f, 0.5f);
    const Vector2 sizeDelta = own ? own->sizeDelta : Vector2::zero();
    const Vector3 local = element.transform().localPosition();
    const Vector3 localScale = element.transform().localScale();

    // 1. the anchors inside the parent rectangle, in the parent's units
    const Vector2 anchorLow = parent.min + Vector2::Scale(parent.size, anchorMin);
    // parent.min is added because the parent's rectangle is measured from the parent's own pivot,
    // not from its corner.
    const Vector2 anchorHigh = parent.min + Vector2::Scale(parent.size, anchorMax);
    // 2. the size: the anchored span plus the size delta
    const Vector2 size = anchorHigh - anchorLow + sizeDelta;
    // 3. the pivot, anchoredPosition away from the anchor point the pivot names
    const Vector2 anchorPoint = anchorLow + Vector2::Scale(anchorHigh - anchorLow, pivot);
    const Vector2 pivotInParent = anchorPoint + Vector2(local.x, local.y);
    // 4. into screen terms, scaled about the pivot
    Placement placed;
    placed.origin = parent.origin + Vector2::Scale(parent.scale, pivotInParent);
    // The element's own scale goes in only here, after the origin is set, so it resizes the
    // element and its children without moving the pivot.
    placed.scale = Vector2::Scale(parent.scale, {localScale.x, localScale.y});
    placed.min = -Vector2::Scale(pivot, size);
    placed.size = size;
    return placed;
}

std::optional<Placement> placementOf(const GameObject& element, Vector2 screenSize) {
    const Canvas* canvas = Canvas::rootCanvasOf(element);
    if (!canvas) return std::nullopt;
    // Only the outermost canvas ends the climb; a nested one is placed in its parent like any
    // other element.
    if (&canvas->gameObject() == &element) {
        const float scale = canvas->scaleFactor(screenSize);
        // The root fills the screen whatever its own transform holds: 1920x1080 at scale 1.5 is
        // 1280x720 units.
        return Placement{Vector2::zero(), {scale, scale}, Vector2::zero(), screenSize / scale};
    }
    // The root canvas found above is a strict ancestor here, so a parent exists and its placement
    // is never empty.
    const auto parent = placementOf(element.transform().parent()->gameObject(), screenSize);
    return placeInParent(element, *parent);
}

}  // namespace

Rect RectTransform::localRectOf(const GameObject& element, Vector2 screenSize) {
    const auto placed = placementOf(element, screenSize);
    if (!placed) return {};
    // The origin is left out, so changing the element's position does not change this rectangle.
    return {placed->min.x, placed->min.y, placed->size.x, placed->size.y};
}

Rect RectTransform::screenRectOf(const GameObject& element, Vector2 screenSize) {
    const auto placed = placementOf(element, screenSize);
    if (!placed) return {};
    // In the example above, min scales to (-75, -75), which puts the corner at (900, 495) with a
    // size of 150x150 pixels.
    const Vector2 corner = placed->origin + Vector2::Scale(placed->scale, placed->min);
    const Vector2 size = Vector2::Scale(placed->scale, placed->size);
    return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::rect(Vector2 screenSize) const {
    return localRectOf(gameObject(), screenSize);
}

Rect RectTransform::screenRect(Vector2 screenSize) const {
    return screenRectOf(gameObject(), screenSize);
}

}  // namespace engine
