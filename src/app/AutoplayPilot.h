#pragma once

#include <vector>

#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace packages {
class RoadNetwork;
}

namespace app {

// What the bot's hands hold this frame: the two axes and the keys beside them.
struct PilotControls {
    float vertical = 0;    // "Vertical": throttle, walk ahead, fly ahead
    float horizontal = 0;  // "Horizontal": steer, sidestep, turn
    bool sprint = false;   // LeftShift on foot
    bool lift = false;     // Space in the helicopter
    bool sink = false;     // LeftShift in the helicopter
};

// Finds the way to a goal along the city's roads, as the minimap draws it, and steers along
// it: a small pursuit of the route's next point, slower before turns, backing out of what
// the vehicle has run into.
class AutoplayPilot {
public:
    // Plans the way from a point to the goal, again whenever the goal changes or moves.
    void plan(packages::RoadNetwork* roads, engine::Vector3 from, const engine::GameObject& goal);
    // Forgets the way, so that the next plan starts afresh (a new vehicle, a new stretch).
    void forget();
    // The route point to head for: the first one not yet within reach.
    engine::Vector3 nextPoint(engine::Vector3 at, float reach);

    // A road vehicle at a place, facing a way, at a forward speed in km/h.
    PilotControls drive(engine::Vector3 at, engine::Vector3 forward, float speed,
                        float deltaTime);
    // The helicopter, straight at the goal and at its height.
    static PilotControls fly(engine::Vector3 at, engine::Vector3 forward, engine::Vector3 goal);

    // Degrees to turn from one flat direction to another, right positive.
    static float turnAngle(engine::Vector3 from, engine::Vector3 to);
    // Compass heading of a flat direction in degrees (0 along +z, 90 along +x).
    static float heading(engine::Vector3 direction);

private:
    // The speed to keep in km/h: cruising on straights, slow into a turn.
    float safeSpeed(engine::Vector3 at) const;

    static constexpr float kCruise = 45;    // km/h on a straight road
    static constexpr float kCornering = 16;  // km/h through a junction's turn
    static constexpr float kStuckAfter = 1.5f;  // s of throttle without moving
    static constexpr float kBackOutFor = 1.8f;  // s of reversing out

    std::vector<engine::Vector3> route_;
    std::size_t next_ = 0;
    const engine::GameObject* goal_ = nullptr;
    engine::Vector3 plannedGoal_;
    float stuckFor_ = 0;
    float backingOutFor_ = 0;
    float backOutSteer_ = 0;
};

}  // namespace app
