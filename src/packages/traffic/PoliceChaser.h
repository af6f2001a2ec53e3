#pragma once

#include "packages/traffic/LaneFollower.h"

namespace packages {

// A police car hunting the player: it drives the roads towards whoever carries the enabled
// HUD waypoint player, turning at each junction the way that brings it closer, and once it has
// the player in plain sight close by it leaves the lane and rams. After each hit it backs off
// for a moment, then comes again.
class PoliceChaser : public LaneFollower {
public:
    float chaseSpeed = 16;     // m/s along the roads
    float ramSpeed = 14;       // m/s at the player
    float ramRange = 30;       // metres at which it leaves the road to ram
    float backOffTime = 1.2f;  // seconds it reverses after a hit

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // The object it chases, or null.
    engine::GameObject* quarry() const { return quarry_.get(); }

    static void describe(engine::Describe<PoliceChaser>& d);

protected:
    int nextJunction(int at, int cameFrom) override;

private:
    void lookForQuarry(float deltaTime);
    bool inPlainSight(const engine::GameObject& target) const;
    bool isQuarry(const engine::GameObject* object) const;

    engine::Ref<engine::GameObject> quarry_;
    float sinceLook_ = 0;
    float backingOff_ = 0;  // seconds of reversing left
    bool ramming_ = false;
};

}  // namespace packages
