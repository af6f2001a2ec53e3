#include "bicycle/TPSCamSwitch.h"

#include "bicycle/BicycleCamera.h"
#include "bicycle/BicycleStatus.h"

void TPSCamSwitch::Start() {
    bicycleCamera = FindObjectOfType<BicycleCamera>();
    bicycleStatus = FindObjectOfType<BicycleStatus>();
}

void TPSCamSwitch::LateUpdate() {
    if (!bicycleCamera) return;
    // 1. The walking character while it is out, else the bicycle.
    if (externalCharacter)
        bicycleCamera->target =
            externalCharacter->activeInHierarchy() ? &externalCharacter->transform() : riderRoot();
    // 2. The ragdoll while the rider is thrown off; a scene without a walker keeps to the bicycle.
    const bool dislodged = bicycleStatus && bicycleStatus->dislodged;
    if (dislodged) {
        if (bicycleStatus->instantiatedRagdoll)
            if (engine::Transform* hips =
                    bicycleStatus->instantiatedRagdoll->transform().Find("mixamorig:Hips"))
                bicycleCamera->target = hips;
    } else if (!externalCharacter) {
        bicycleCamera->target = riderRoot();
    }
}

engine::Transform* TPSCamSwitch::riderRoot() const {
    return cyclist ? &cyclist->transform().root() : nullptr;
}

void TPSCamSwitch::describe(engine::Describe<TPSCamSwitch>& d) {
    using T = TPSCamSwitch;
    d.field("cyclist", &T::cyclist)
        .field("externalCharacter", &T::externalCharacter)
        .field("bicycleCamera", &T::bicycleCamera)
        .field("bicycleStatus", &T::bicycleStatus);
}

ENGINE_REGISTER_COMPONENT(TPSCamSwitch);
