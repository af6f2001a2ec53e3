#pragma once

#include <vector>

#include "platform/math/Vector2.h"

namespace engine {

class Graphic;
class Scene;

// Every live graphic on an enabled canvas, in the order they are drawn: canvases by sorting
// order (equal orders in hierarchy order), and inside a canvas depth first, so that
// children draw over their parent and later siblings over earlier ones. A disabled canvas
// hides everything below it. The last graphic drawn at a point is the one on top there.
std::vector<Graphic*> graphicsInDrawOrder(const Scene& scene);

// The topmost raycast-target graphic at a screen point, or null: what a finger there lands on.
Graphic* raycastTargetAt(const Scene& scene, Vector2 screenPoint, Vector2 screenSize);

}  // namespace engine
