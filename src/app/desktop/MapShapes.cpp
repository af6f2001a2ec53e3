/*
 * Builds lines, discs and edge-held points for a flat map, turning the shapes into rounded,
 * rotated quads in a QuadBatch. The functions share no state, and clipping is a separate step:
 * addBar() draws the whole bar it is given.
 */
#include "app/desktop/MapShapes.h"

#include <algorithm>
#include <cmath>

namespace app::desktop {

using engine::Vector2;

// For an area 0 to 10 and a line from (-5, 5) to (15, 5), enter is 0.25 and leave 0.75, giving (0,
// 5) and (10, 5). The end points are unchanged when it returns false.
bool clipLine(engine::Rect area, Vector2& a, Vector2& b) {
    // Liang-Barsky: the part of the line's parameter range inside all four edges.
    const float dx = b.x - a.x, dy = b.y - a.y;
    float enter = 0, leave = 1;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {a.x - area.x, area.xMax() - a.x, a.y - area.y, area.yMax() - a.y};
    for (int edge = 0; edge < 4; ++edge) {
        // Parallel to this edge: either wholly outside it or not limited by it.
        if (p[edge] == 0) {
            if (q[edge] < 0) return false;
            continue;
        }
        const float t = q[edge] / p[edge];
        if (p[edge] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave) return false;
    }
    // Both ends are measured from the old a, which the next line overwrites.
    const Vector2 start = a;
    a = {start.x + dx * enter, start.y + dy * enter};
    b = {start.x + dx * leave, start.y + dy * leave};
    return true;
}

void addBar(QuadBatch& quads, Vector2 a, Vector2 b, float thickness, engine::Color colour,
            bool roundEnds) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // Round ends add half the thickness beyond each point, so a zero-length bar becomes a disc
    // rather than nothing.
    const float length = std::sqrt(dx * dx + dy * dy) + (roundEnds ? thickness : 0.0f);
    if (length <= 0) return;
    const Vector2 middle{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    Quad bar;
    bar.rect = {middle.x - length * 0.5f, middle.y - thickness * 0.5f, length, thickness};
    bar.rotation = std::atan2(dy, dx) * 57.29578f;
    bar.pivot = middle;
    bar.colour = colour;
    bar.cornerRadius = roundEnds ? thickness * 0.5f : 0.0f;
    quads.add(bar);
}

void addDisc(QuadBatch& quads, Vector2 centre, float radius, engine::Color colour) {
    Quad disc;
    disc.rect = {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
    disc.cornerRadius = radius;
    disc.colour = colour;
    quads.add(disc);
}

Vector2 keptInside(engine::Rect area, Vector2 point) {
    const Vector2 centre = area.center();
    const float halfWidth = area.width * 0.5f, halfHeight = area.height * 0.5f;
    const float dx = point.x - centre.x, dy = point.y - centre.y;
    const float across = std::abs(dx) > halfWidth ? halfWidth / std::abs(dx) : 1.0f;
    const float upDown = std::abs(dy) > halfHeight ? halfHeight / std::abs(dy) : 1.0f;
    // One factor for both axes keeps the direction: with half sizes of 50, offset (100, 25)
    // becomes (50, 12.5).
    const float share = std::min(across, upDown);
    return {centre.x + dx * share, centre.y + dy * share};
}

}  // namespace app::desktop
