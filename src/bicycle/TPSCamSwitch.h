#pragma once

#include "platform/core/Core.h"

class BicycleCamera;
class BicycleController;
class BicycleStatus;

// Points the bicycle camera at whoever is in play: the walking character while it is out,
// the ragdoll's hips while the rider is thrown off, otherwise the bicycle the rider sits on.
// It sits below its bicycle's frame, and with several bicycles in the scene only the one in
// play (ridden, or its rider thrown off) points the one camera.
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
    bool inPlay() const;
    engine::Transform* riderRoot() const;

    engine::Ref<BicycleController> bicycle_;
};
