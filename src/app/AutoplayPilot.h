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
// the vehicle has run into. A place it has been stopped at is kept clear of afterwards: the
// way goes round by another junction.
class AutoplayPilot {
public:
    // Plans the way from a point to the goal, again whenever the goal changes or moves.
    void plan(packages::RoadNetwork* roads, engine::Vector3 from, const engine::GameObject& goal);
    // Forgets the way, so that the next plan starts afresh (a new vehicle, a new stretch).
    void forget();
    // The route point to head for: the first one not yet within reach.
    engine::Vector3 nextPoint(engine::Vector3 at, float reach);

    // A road vehicle at a place, facing a way, at a forward speed in km/h.
    PilotControls drive(engine::Vector3 at, engine::Vector3 forward, float speed, float deltaTime);
    // True while getting out of what stopped the vehicle.
    bool backingOut() const { return unstickFor_ > 0; }
    // The helicopter, straight at the goal and at its height.
    static PilotControls fly(engine::Vector3 at, engine::Vector3 forward, engine::Vector3 goal);

    // Degrees to turn from one flat direction to another, right positive.
    static float turnAngle(engine::Vector3 from, engine::Vector3 to);
    // Compass heading of a flat direction in degrees (0 along +z, 90 along +x).
    static float heading(engine::Vector3 direction);

private:
    // The shortest way through one more junction that keeps off every blocked place, when
    // the straight plan runs through one.
    void planAround(packages::RoadNetwork& roads, engine::Vector3 from, engine::Vector3 goal);
    bool clear(const std::vector<engine::Vector3>& route, engine::Vector3 goal) const;
    // The way the vehicle is going (backwards while reversing).
    void keepProgress(engine::Vector3 at, engine::Vector3 heading, float deltaTime, bool reversing);
    // The speed to keep in km/h: cruising on straights, slow into a turn.
    float safeSpeed(engine::Vector3 at) const;

    static constexpr float kCruise = 45;            // km/h on a straight road
    static constexpr float kCornering = 16;         // km/h through a junction's turn
    static constexpr float kProgressWindow = 3;     // s in which a driven vehicle must get on
    static constexpr float kLeastProgress = 4;      // m it must get on by in that time
    static constexpr float kUnstickFor = 1.8f;      // s of going the other way when stuck
    static constexpr float kTurnRoundAngle = 110;   // degrees behind at which it turns round
    static constexpr float kTurnedRoundAngle = 80;  // and the way beside it again

    std::vector<engine::Vector3> route_;
    std::vector<engine::Vector3> leg_, detour_;  // ways tried round a blocked place
    std::vector<engine::Vector3> blocked_;
    std::size_t next_ = 0;
    const engine::GameObject* goal_ = nullptr;
    engine::Vector3 plannedGoal_;
    engine::Vector3 progressFrom_;
    float progressFor_ = 0;
    float unstickFor_ = 0;
    float unstickThrottle_ = 0;
    bool turningRound_ = false;
};

}  // namespace app
