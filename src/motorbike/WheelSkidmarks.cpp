/*
 * Turns one wheel's sideways slip into a chain of sections in the shared Skidmarks. Start looks up
 * the references once, and each physics step then either adds a section linked to the previous one
 * or ends the chain.
 */
#include "motorbike/WheelSkidmarks.h"

#include <cmath>

#include "motorbike/Skidmarks.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

ENGINE_REGISTER_COMPONENT(WheelSkidmarks);

void WheelSkidmarks::Start() {
    skidCaller = &transform().root().gameObject();
    callerBody_ = skidCaller->GetComponent<engine::Rigidbody>();
    wheel_col = GetComponent<engine::WheelCollider>();
    skidmarks = FindObjectOfType<Skidmarks>();
    // The component stays in place without marks; FixedUpdate then returns at its first check.
    if (!skidmarks) engine().log().info("No skidmarks object found. Skidmarks will not be drawn");
}

void WheelSkidmarks::FixedUpdate() {
    Skidmarks* marks = skidmarks.get();
    engine::WheelCollider* wheel = wheel_col.get();
    if (!marks || !wheel) return;
    engine::WheelHit hit;
    wheel->GetGroundHit(hit);
    // Sliding left or right counts alike.
    const float slip = std::abs(hit.sidewaysSlip);
    if (slip > startSlipValue) {
        // Without a body on the root, marks are placed at the contact point itself.
        const engine::Vector3 velocity =
            callerBody_ ? callerBody_->velocity() : engine::Vector3::zero();
        const float dt = engine().time().deltaTime();
        // The point is moved ahead by two steps of travel: at 20 m/s and a step of 0.02 s, 0.8 m.
        // Half the slip becomes the darkness, so a slip of 0.4 gives 0.2 and full darkness comes
        // at 2, where AddSkidMark caps it. The returned number links the next section to this one.
        lastSkidmark = marks->AddSkidMark(hit.point + velocity * 2.0f * dt, hit.normal, slip * 0.5f,
                                          lastSkidmark);
    } else {
        // Without this reset the next slide would be joined to the last by a long quad across the
        // gap.
        lastSkidmark = -1;
    }
}

// Switched off in the air: the next slide starts a new mark rather than bridging the jump.
void WheelSkidmarks::OnDisable() {
    lastSkidmark = -1;
}

void WheelSkidmarks::describe(engine::Describe<WheelSkidmarks>& d) {
    d.field("skidCaller", &WheelSkidmarks::skidCaller)
        .field("startSlipValue", &WheelSkidmarks::startSlipValue)
        .field("skidmarks", &WheelSkidmarks::skidmarks)
        .field("lastSkidmark", &WheelSkidmarks::lastSkidmark)
        .field("wheel_col", &WheelSkidmarks::wheel_col);
}
