/*
 * Keeps the route line between two objects current, replanning only when an end is swapped, has
 * moved far enough or no line exists. LateUpdate() compares the ends with those of the last plan,
 * and points() hands out the stored result.
 */
#include "packages/minimap/MinimapRoute.h"

#include "packages/traffic/RoadNetwork.h"

namespace packages {

// Enough for any way through the city without growing during play.
constexpr std::size_t kRoutePoints = 256;

void MinimapRoute::LateUpdate() {
    const engine::GameObject* start = startPoint.get();
    const engine::GameObject* end = destinationPoint.get();
    if (!start || !end) {
        points_.clear();
        plannedStartObject_ = plannedEndObject_ = nullptr;
        return;
    }
    const engine::Vector3 from = start->transform().position();
    const engine::Vector3 to = end->transform().position();
    // Distances are measured from the last planned positions, not from the previous frame, so slow
    // movement adds up: at 0.5 m a frame and a replan distance of 2, the fourth frame triggers a
    // new plan. The stored object pointers are only compared, not dereferenced.
    const bool same = start == plannedStartObject_ && end == plannedEndObject_ &&
                      engine::Vector3::Distance(from, plannedStart_) < replanDistance &&
                      engine::Vector3::Distance(to, plannedEnd_) < replanDistance;
    // An empty line is tried again on the next frame even if neither end moves.
    if (same && !points_.empty()) return;
    plannedStartObject_ = start;
    plannedEndObject_ = end;
    plannedStart_ = from;
    plannedEnd_ = to;
    if (points_.capacity() < kRoutePoints) points_.reserve(kRoutePoints);
    if (RoadNetwork* network = roads.get()) {
        network->route(from, to, points_);
    } else {
        points_.assign({from, to});
    }
}

void MinimapRoute::describe(engine::Describe<MinimapRoute>& d) {
    d.field("startPoint", &MinimapRoute::startPoint)
        .field("destinationPoint", &MinimapRoute::destinationPoint)
        .field("roads", &MinimapRoute::roads)
        .field("replanDistance", &MinimapRoute::replanDistance);
}

ENGINE_REGISTER_COMPONENT(MinimapRoute);

}  // namespace packages
