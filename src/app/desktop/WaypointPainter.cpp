/*
 * Draws the goal marker as quads, back to front: needle, white rim, coloured diamond, centre dot.
 * Each paint() looks up the scene's waypoint system through a cached reference, asks it for the
 * marker's place and scales every size by the screen height.
 */
#include "app/desktop/WaypointPainter.h"

#include <cmath>

#include "app/desktop/MapShapes.h"
#include "platform/core/Scene.h"

namespace app::desktop {
namespace {

using engine::Color;
using engine::Vector2;

const Color kRim{1, 1, 1, 0.95f};
const Color kGoal{0.95f, 0.66f, 0.11f, 0.95f};
// Sizes at a 720-pixel-high screen.
constexpr float kReferenceHeight = 720;
constexpr float kDiamond = 22;
constexpr float kMargin = 40;
// A scene without a waypoint system is searched again only this often.
constexpr float kSearchInterval = 1;

}  // namespace

packages::WaypointSystem* WaypointPainter::systemOf(engine::Scene& scene, float unscaledTime) {
    // A system kept from another scene is not reused; the search below replaces it.
    if (packages::WaypointSystem* known = system_.get(); known && &known->scene() == &scene)
        return known;
    // The wait applies per scene, so a new scene is searched at once.
    if (searched_ == &scene && unscaledTime - searchedAt_ < kSearchInterval) return nullptr;
    searched_ = &scene;
    searchedAt_ = unscaledTime;
    system_ = scene.FindObjectOfType<packages::WaypointSystem>();
    return system_.get();
}

void WaypointPainter::paint(engine::Scene& scene, Vector2 screen, float unscaledTime) {
    const packages::WaypointSystem* system = systemOf(scene, unscaledTime);
    if (!system || !system->isActiveAndEnabled()) return;
    const float scale = screen.y / kReferenceHeight;
    packages::WaypointMarker marker;
    if (!system->goalMarker(screen, kMargin * scale, marker)) return;
    const float size = kDiamond * scale;
    if (!marker.onScreen) {
        const Vector2 centre{screen.x * 0.5f, screen.y * 0.5f};
        const float dx = marker.screen.x - centre.x, dy = marker.screen.y - centre.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // A marker exactly at the centre has no direction, and dividing by its zero length must be
        // avoided.
        if (length > 0) {
            // On a 1280 x 720 screen, a marker at (1240, 360) gets a needle ending at (1262, 360).
            const Vector2 out{marker.screen.x + dx / length * size,
                              marker.screen.y + dy / length * size};
            addBar(quads_, marker.screen, out, size * 0.35f, kRim, true);
        }
    }
    Quad rim;
    rim.rect = {marker.screen.x - size * 0.5f, marker.screen.y - size * 0.5f, size, size};
    rim.rotation = 45;
    rim.pivot = marker.screen;
    rim.cornerRadius = size * 0.15f;
    rim.colour = kRim;
    quads_.add(rim);
    Quad inner = rim;
    const float inset = size * 0.18f;
    // Keeps the rim's pivot, so both diamonds turn about the same point.
    inner.rect = {rim.rect.x + inset, rim.rect.y + inset, size - 2 * inset, size - 2 * inset};
    inner.colour = kGoal;
    quads_.add(inner);
    addDisc(quads_, marker.screen, size * 0.12f, kRim);
}

}  // namespace app::desktop
