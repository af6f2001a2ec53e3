/*
 * Converts between reference units and screen pixels, and finds the canvas that governs an object.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

void Canvas::describe(Describe<Canvas>& d) {
    d.field("sortingOrder", &Canvas::sortingOrder)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

float Canvas::scaleFactor(Vector2 screenSize) const {
    // The negated tests also catch NaN; the divisions and logarithms below need positive sizes.
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)) return 1.0f;
    if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) return 1.0f;
    // Averaged in log space, so that a screen twice as wide and half as high keeps scale 1.
    const float widthScale = std::log2(screenSize.x / referenceResolution.x);
    const float heightScale = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::isnan(matchWidthOrHeight) ? 0.5f : Mathf::Clamp01(matchWidthOrHeight);
    // A 2560x720 screen on a 1280x720 reference gives logs 1 and 0; match 0.5 takes 0.5, a scale
    // of about 1.41.
    return std::exp2(Mathf::LerpUnclamped(widthScale, heightScale, match));
}

Canvas* Canvas::rootCanvasOf(const GameObject& object) {
    Canvas* outermost = nullptr;
    // The climb goes on past the first canvas, so a nested one is replaced by the one around it.
    for (const Transform* at = &object.transform(); at; at = at->parent())
        if (auto* canvas = at->gameObject().GetComponent<Canvas>()) outermost = canvas;
    return outermost;
}

}  // namespace engine
