#pragma once

#include <vector>

#include "platform/core/Core.h"

namespace packages {

class RoadNetwork;

// The route line on the minimap, from a start object to a destination object along the roads
// of the city (straight across where there are none). The game sets the two ends; the line
// is found again whenever either end has moved on.
class MinimapRoute : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> startPoint;
    engine::Ref<engine::GameObject> destinationPoint;
    engine::Ref<RoadNetwork> roads;
    float replanDistance = 2;  // metres an end moves before the line is found again

    void LateUpdate() override;

    // The line in world points, start first; empty without both ends.
    const std::vector<engine::Vector3>& points() const { return points_; }

    static void describe(engine::Describe<MinimapRoute>& d);

private:
    std::vector<engine::Vector3> points_;
    engine::Vector3 plannedStart_, plannedEnd_;
    const engine::GameObject* plannedStartObject_ = nullptr;
    const engine::GameObject* plannedEndObject_ = nullptr;
};

}  // namespace packages
