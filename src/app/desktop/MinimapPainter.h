#pragma once

#include "app/desktop/QuadBatch.h"
#include "platform/math/Rect.h"

namespace packages {
class MinimapRenderer;
}

namespace app::desktop {

// Paints a minimap widget inside its rectangle: the roads of the city seen from above around
// the shown camera, north up, the route to the goal over them and, in the middle, the
// player's marker with a needle the way it heads. The widget's own image is the blocks
// between the roads.
class MinimapPainter {
public:
    explicit MinimapPainter(QuadBatch& quads) : quads_(quads) {}

    void paint(const packages::MinimapRenderer& minimap, engine::Rect area);

private:
    QuadBatch& quads_;
};

}  // namespace app::desktop
