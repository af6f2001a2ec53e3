#pragma once

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace engine {

class GameObject;
template <class T>
class Describe;

// The rectangle of a UI element inside its parent's rectangle.
//
// The anchors are fractions of the parent rectangle; with both anchors at one point the
// element has the size sizeDelta, otherwise the anchored span plus sizeDelta. The pivot is
// the point of the element (fractions of its own size) that sits at anchoredPosition from
// the anchor point. anchoredPosition is the object's transform localPosition (x, y): code
// that moves an element by its local position and code that sets its anchored position
// move the same thing. The transform's local scale scales the element about its pivot;
// its rotation is for drawing only.
//
// A UI object without a RectTransform stretches over its parent (anchors 0..1, pivot at
// the centre, no size delta). Rectangles are in reference units of the canvas, with y up.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 position);

    // The element's rectangle in its own units, with the pivot as the origin, so that
    // children and hit tests measure from the point the element turns and scales about.
    Rect rect(Vector2 screenSize) const;
    // Where the element lies on the screen, in pixels from the bottom-left corner.
    Rect screenRect(Vector2 screenSize) const;

    // Both for any UI object, with or without a RectTransform. Off any canvas: empty.
    static Rect localRectOf(const GameObject& element, Vector2 screenSize);
    static Rect screenRectOf(const GameObject& element, Vector2 screenSize);

    static void describe(Describe<RectTransform>& d);
};

}  // namespace engine
