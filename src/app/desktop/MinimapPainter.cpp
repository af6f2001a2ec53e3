/*
 * Turns a minimap's view into coloured quads, working from world positions to map points to screen
 * positions. MinimapPainter::paint asks the widget for its view, then lays down roads, route and
 * marker in that order, so that later shapes cover earlier ones. Roads and route are cut to the
 * widget's rectangle, and a goal outside it is brought back inside. All shapes go into the
 * QuadBatch handed over at construction, and no other state lasts between calls.
 */
#include "app/desktop/MinimapPainter.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/MapShapes.h"
#include "packages/minimap/MinimapRenderer.h"
#include "packages/minimap/MinimapRoute.h"
#include "packages/traffic/RoadNetwork.h"

namespace app::desktop {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

const Color kRoad{0.55f, 0.59f, 0.64f, 1};
const Color kRoute{0.95f, 0.66f, 0.11f, 1};
const Color kMarkerRim{1, 1, 1, 1};
const Color kMarker{0.18f, 0.50f, 0.82f, 1};
constexpr float kRouteThickness = 4;
constexpr float kMarkerRadius = 7;

// Places map points (-1..1 each way) in the widget's rectangle.
struct MapFrame {
    Rect area;
    // For an area starting at x = 100 and 200 wide, map x of -1, 0 and 1 land on 100, 200 and 300.
    Vector2 toScreen(Vector2 map) const {
        const Vector2 centre = area.center();
        return {centre.x + map.x * area.width * 0.5f, centre.y + map.y * area.height * 0.5f};
    }
};

Rect intersection(Rect a, Rect b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float right = std::min(a.xMax(), b.xMax()), top = std::min(a.yMax(), b.yMax());
    return {x, y, std::max(0.0f, right - x), std::max(0.0f, top - y)};
}

void paintRoads(QuadBatch& quads, packages::RoadNetwork& roads, const packages::MinimapView& view,
                const MapFrame& frame) {
    // The view spans twice halfWidth in world units: a road 10 wide, with halfWidth 100 on an area
    // 200 wide, is drawn 10 wide.
    const float width = roads.roadWidth / (2 * view.halfWidth) * frame.area.width;
    for (int a = 0; a < roads.junctionCount(); ++a) {
        for (int b : roads.neighbours(a)) {
            if (b < a) continue;  // each link once
            Vector2 from = frame.toScreen(view.mapPoint(roads.junction(a)));
            Vector2 to = frame.toScreen(view.mapPoint(roads.junction(b)));
            // Half a screen unit of slack lets rounding in the mapping pass for straight.
            const bool straightAcross = std::abs(from.y - to.y) < 0.5f;
            const bool straightUp = std::abs(from.x - to.x) < 0.5f;
            if (straightAcross || straightUp) {
                // Square to the map: cut exactly at its edges, junction squares included.
                const float half = width * 0.5f;
                // The strip reaches half a width past both junctions, which fills the corners
                // where roads meet: from (10, 50) to (90, 50) at width 8 it starts at (6, 46) and
                // measures 88 by 8.
                const Rect road{std::min(from.x, to.x) - half, std::min(from.y, to.y) - half,
                                std::abs(to.x - from.x) + width, std::abs(to.y - from.y) + width};
                Quad strip;
                strip.rect = intersection(road, frame.area);
                strip.colour = kRoad;
                if (strip.rect.width > 0 && strip.rect.height > 0) quads.add(strip);
                continue;
            }
            // A slanted road has no rectangle to intersect, so its centre line is clipped and the
            // bar laid along what remains.
            if (clipLine(frame.area, from, to)) addBar(quads, from, to, width, kRoad);
        }
    }
}

void paintRoute(QuadBatch& quads, const packages::MinimapRoute& route,
                const packages::MinimapView& view, const MapFrame& frame) {
    const auto& points = route.points();
    // One point makes no leg, and with none there would be no back() to read for the goal.
    if (points.size() < 2) return;
    for (std::size_t i = 1; i < points.size(); ++i) {
        Vector2 from = frame.toScreen(view.mapPoint(points[i - 1]));
        Vector2 to = frame.toScreen(view.mapPoint(points[i]));
        if (clipLine(frame.area, from, to)) addBar(quads, from, to, kRouteThickness, kRoute, true);
    }
    // The goal, or where it lies beyond the map's edge.
    const Vector2 goal = keptInside(frame.area, frame.toScreen(view.mapPoint(points.back())));
    // The larger disc goes first, so 6.4 under 4.4 leaves a white ring 2 wide.
    addDisc(quads, goal, kRouteThickness * 1.6f, kMarkerRim);
    addDisc(quads, goal, kRouteThickness * 1.1f, kRoute);
}

void paintMarker(QuadBatch& quads, const packages::MinimapView& view, const MapFrame& frame) {
    const Vector2 centre = frame.area.center();
    // Heading is clockwise from north; on the screen north is up.
    const float radians = view.heading * 0.017453292f;
    // Sine goes to x and cosine to y because the angle starts at north: heading 0 gives (0, 1),
    // heading 90 gives (1, 0).
    const Vector2 facing{std::sin(radians), std::cos(radians)};
    const Vector2 tip{centre.x + facing.x * kMarkerRadius * 2.2f,
                      centre.y + facing.y * kMarkerRadius * 2.2f};
    // The needle starts at the centre and is 15.4 long; the discs drawn over it hide the first 7.
    addBar(quads, centre, tip, kMarkerRadius * 0.9f, kMarkerRim, true);
    addDisc(quads, centre, kMarkerRadius, kMarkerRim);
    addDisc(quads, centre, kMarkerRadius - 2, kMarker);
}

}  // namespace

void MinimapPainter::paint(const packages::MinimapRenderer& minimap, Rect area) {
    packages::MinimapView view;
    if (area.width <= 0 || area.height <= 0 || !minimap.view(view)) return;
    const MapFrame frame{area};
    if (packages::RoadNetwork* roads = minimap.roads.get()) paintRoads(quads_, *roads, view, frame);
    if (const packages::MinimapRoute* route = minimap.route.get();
        route && route->isActiveAndEnabled())
        paintRoute(quads_, *route, view, frame);
    if (view.marker) paintMarker(quads_, view, frame);
}

}  // namespace app::desktop
