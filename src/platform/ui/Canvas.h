#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace engine {

class GameObject;
template <class T>
class Describe;

// The root of a tree of UI elements, drawn over the whole screen. Layout is in reference
// units: the canvas scales them to the screen, matching its width and height as weighted
// by matchWidthOrHeight (0 width, 1 height). A higher sortingOrder draws on top; a canvas
// inside another canvas is laid out and sorted as part of the outer one.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per reference unit.
    float scaleFactor(Vector2 screenSize) const;

    // The outermost canvas at or above the object, active or not; null off any canvas.
    static Canvas* rootCanvasOf(const GameObject& object);

    static void describe(Describe<Canvas>& d);
};

}  // namespace engine
