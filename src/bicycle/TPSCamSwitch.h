#pragma once

#include "platform/core/Core.h"

class BicycleCamera;
class BicycleStatus;

// Points the bicycle camera at whoever is in play: the walking character while it is out,
// the ragdoll's hips while the rider is thrown off, otherwise the bicycle the rider sits on.
class TPSCamSwitch : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> cyclist;
    engine::Ref<engine::GameObject> externalCharacter;
    engine::Ref<BicycleCamera> bicycleCamera;
    engine::Ref<BicycleStatus> bicycleStatus;

    void Start() override;
    void LateUpdate() override;

    static void describe(engine::Describe<TPSCamSwitch>& d);

private:
    engine::Transform* riderRoot() const;
};
