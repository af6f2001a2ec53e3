#pragma once

#include "app/desktop/QuadBatch.h"
#include "platform/math/Vector2.h"

namespace app::desktop {

// Flat shapes the HUD's map and markers are made of, in screen pixels.

// Cuts the line a-b to the part inside an area; false if none of it is.
bool clipLine(engine::Rect area, engine::Vector2& a, engine::Vector2& b);
// A bar of some thickness from a to b, with round ends if asked.
void addBar(QuadBatch& quads, engine::Vector2 a, engine::Vector2 b, float thickness,
            engine::Color colour, bool roundEnds = false);
void addDisc(QuadBatch& quads, engine::Vector2 centre, float radius, engine::Color colour);
// A point held inside an area, on the line from the area's centre towards it.
engine::Vector2 keptInside(engine::Rect area, engine::Vector2 point);

}  // namespace app::desktop
