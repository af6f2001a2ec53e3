/*
 * Flattens the scene's canvases into one back-to-front list of graphics. Hit testing walks that
 * same list from its end, so what a pointer lands on agrees with what is drawn on top.
 */
#include "platform/ui/DrawOrder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

void collect(const GameObject& object, std::vector<Graphic*>& drawn) {
    // Returning here drops the whole subtree, as does a disabled canvas below, nested ones
    // included.
    if (!object.activeInHierarchy()) return;
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && !canvas->enabled()) return;
    // The object's own graphics go in before its children's, which puts the children on top.
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->isActiveAndEnabled()) drawn.push_back(graphic);
    for (const Transform* child : object.transform().children())
        collect(child->gameObject(), drawn);
}

}  // namespace

std::vector<Graphic*> graphicsInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    // Only outermost canvases are kept; collect reaches nested ones through their parents, and
    // listing them here too would add their graphics twice.
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>())
        if (canvas->isActiveAndEnabled() && Canvas::rootCanvasOf(canvas->gameObject()) == canvas)
            canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<Graphic*> drawn;
    for (const Canvas* canvas : canvases) collect(canvas->gameObject(), drawn);
    return drawn;
}

Graphic* raycastTargetAt(const Scene& scene, Vector2 screenPoint, Vector2 screenSize) {
    const std::vector<Graphic*> drawn = graphicsInDrawOrder(scene);
    for (auto at = drawn.rbegin(); at != drawn.rend(); ++at) {
        Graphic* graphic = *at;
        // Graphics that are not raycast targets let the point through to those beneath.
        if (graphic->raycastTarget &&
            RectTransform::screenRectOf(graphic->gameObject(), screenSize).Contains(screenPoint))
            return graphic;
    }
    return nullptr;
}

}  // namespace engine
