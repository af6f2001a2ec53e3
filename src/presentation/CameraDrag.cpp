#include "presentation/CameraDrag.h"

#include "packages/character/CharacterCamera.h"

namespace {

// Screen pixels a drag must move before it turns the camera; smaller moves add up.
constexpr float kDeadZone = 0.5f;

}  // namespace

void CameraDrag::OnBeginDrag(const engine::PointerEvent& event) {
    isDragging = true;
    lastDragPosition = event.position;
}

void CameraDrag::OnDrag(const engine::PointerEvent& event) {
    if (!isDragging) return;
    const engine::Vector2 moved = event.position - lastDragPosition;
    if (!(moved.magnitude() > kDeadZone)) return;
    float x = moved.x * horizontalSpeed;
    if (invertHorizontal) x = -x;
    // Screen y grows upwards while the camera's pitch grows downwards.
    float y = moved.y * verticalSpeed;
    if (!invertVertical) y = -y;
    if (characterCamera) characterCamera->RotateCamera(x, y);
    lastDragPosition = event.position;
}

void CameraDrag::OnEndDrag(const engine::PointerEvent& /*event*/) {
    isDragging = false;
}

void CameraDrag::describe(engine::Describe<CameraDrag>& d) {
    d.field("characterCamera", &CameraDrag::characterCamera)
        .field("horizontalSpeed", &CameraDrag::horizontalSpeed)
        .field("verticalSpeed", &CameraDrag::verticalSpeed)
        .field("invertHorizontal", &CameraDrag::invertHorizontal)
        .field("invertVertical", &CameraDrag::invertVertical)
        .field("lastDragPosition", &CameraDrag::lastDragPosition)
        .field("isDragging", &CameraDrag::isDragging);
}

ENGINE_REGISTER_COMPONENT(CameraDrag);
