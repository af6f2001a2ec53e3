#include "bicycle/TPSCamSwitch.h"

#include "bicycle/BicycleCamera.h"
#include "bicycle/BicycleController.h"
#include "bicycle/BicycleStatus.h"

// The camera may sit in a part of the scene that is switched off until a ride begins. The
// bicycle is the one the rider sits on, and the status its own, not the scene's first.
void TPSCamSwitch::Start() {
    bicycleCamera = FindObjectOfType<BicycleCamera>(true);
    bicycle_ = cyclist ? cyclist->GetComponentInParent<BicycleController>(true)
                       : GetComponentInParent<BicycleController>(true);
    bicycleStatus = bicycle_ ? bicycle_->GetComponent<BicycleStatus>() : nullptr;
}

bool TPSCamSwitch::inPlay() const {
    if (bicycleStatus && bicycleStatus->dislodged) return true;
    return bicycle_ && bicycle_->enabled();
}

void TPSCamSwitch::LateUpdate() {
    if (!bicycleCamera || !inPlay()) return;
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

// The bicycle's frame: the rider's hierarchy may hang below other objects of the scene.
engine::Transform* TPSCamSwitch::riderRoot() const {
    if (!cyclist) return nullptr;
    return bicycle_ ? &bicycle_->transform() : &cyclist->transform().root();
}

void TPSCamSwitch::describe(engine::Describe<TPSCamSwitch>& d) {
    using T = TPSCamSwitch;
    d.field("cyclist", &T::cyclist)
        .field("externalCharacter", &T::externalCharacter)
        .field("bicycleCamera", &T::bicycleCamera)
        .field("bicycleStatus", &T::bicycleStatus);
}

ENGINE_REGISTER_COMPONENT(TPSCamSwitch);
