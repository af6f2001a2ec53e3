#pragma once

#include "platform/core/Core.h"
#include "platform/physics/Rigidbody.h"

class BicycleController;

// Whether the rider is on the bicycle or has been thrown off. It parks the bicycle on its
// kickstand when the rider gets off and stands it up again for the ride, and on a hard enough
// collision of the frame swaps the rider for a ragdoll until the rider is put back. The
// player gets on and off by switching the controller on and off, so a switch it did not throw
// itself is the rider getting on or off; getting on after a throw-off puts the rider back.
class BicycleStatus : public engine::Behaviour {
public:
    bool onBike = true;
    bool dislodged = false;
    float impactThreshold = 0;  // collision speed above which the rider is thrown off
    engine::Ref<engine::GameObject> ragdollPrefab;  // unset: never thrown off
    engine::Ref<engine::GameObject> instantiatedRagdoll;
    bool prevOnBike = false;
    bool prevDislodged = false;
    engine::Ref<engine::GameObject> inactiveColliders;  // shown while the rider is thrown off
    engine::Ref<BicycleController> bicycleController;
    engine::Ref<engine::Rigidbody> rb;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // 1 stands the bicycle up and hands it to the rider, 0 parks it; anything else does nothing.
    engine::Sequence BikeStand(int instruction);

    static void describe(engine::Describe<BicycleStatus>& d);

private:
    static engine::Vector3 awayFrom(const engine::Collision& collision);
    void followRideSwitch();
    void switchController(bool on);
    void standStill();
    void throwOff();
    void putBack();
    void startStand(int instruction);
    engine::Sequence standUp();
    engine::Sequence park();

    engine::SequenceHandle stand_;
    bool controllerOn_ = false;      // the controller's switch as this status last saw or set it
    engine::Vector3 clearOfImpact_;  // how far to set the bicycle back from what threw the rider
};
