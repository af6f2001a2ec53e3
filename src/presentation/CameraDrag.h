/*
 * Measures how far the pointer has moved since the camera last turned and passes that on, scaled
 * by a speed for each axis. OnBeginDrag has to come first, as moves are ignored until it sets
 * isDragging.
 */
#pragma once

#include "platform/core/Core.h"
#include "platform/ui/PointerHandlers.h"

namespace packages {
class CharacterCamera;
}  // namespace packages

// Drag-to-look over the on-foot view: dragging across the area turns the character camera.
class CameraDrag : public engine::Behaviour,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
public:
    engine::Ref<packages::CharacterCamera> characterCamera;
    float horizontalSpeed = 5;
    float verticalSpeed = 5;
    bool invertHorizontal = false;
    bool invertVertical = false;
    // Stays put while moves are within the dead zone.
    engine::Vector2 lastDragPosition;
    bool isDragging = false;

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    static void describe(engine::Describe<CameraDrag>& d);
};
