#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WheelFriction.h"
#include "platform/physics/detail/PoseStamp.h"

namespace engine {

class Rigidbody;
namespace detail {
class BulletWorld;
}

// A ray-cast wheel on the body above it. Each step a ray along the object's down axis finds
// the ground; a spring-damper pushes the body up along its up axis, and tyre forces from the
// two friction curves act at the contact. The wheel spins from motor, brake and ground
// torque. It has no shape of its own: rays and overlaps do not find it. On a kinematic or
// sleeping body the wheel stands still and pushes nothing (a motor torque wakes a sleeping
// body); it looks for the ground again only once the body or the wheel has moved.
class WheelCollider final : public Behaviour {
public:
    Vector3 center = Vector3::zero();
    float radius = 0.5f;
    float mass = 20;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction{0.4f, 1, 0.8f, 0.5f, 1};
    WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
    float motorTorque = 0;  // N·m, positive drives forward
    float brakeTorque = 0;  // N·m, at least 0
    float steerAngle = 0;   // degrees about the up axis, positive turns right

    float rpm() const { return angularSpeed_ * 9.5492966f; }
    // A wheel standing still keeps its ground until that ground is destroyed.
    bool isGrounded() const;
    bool GetGroundHit(WheelHit& hit) const;
    // The wheel's centre and rotation (steer and spin) for the wheel's visual.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    void OnEnable() override;
    void OnDisable() override;

    static void describe(Describe<WheelCollider>& d);

private:
    friend class detail::BulletWorld;
    static constexpr std::uint64_t kNoStamp = ~std::uint64_t{0};

    // The body the wheel is on, looked up again only once the hierarchy or the world's bodies
    // changed.
    Rigidbody* body(const detail::BulletWorld& world);
    // Before the physics step: suspension, tyre forces and spin. True when the wheel stands
    // still on a body the step leaves where it is, its ground looked for where it stands.
    bool simulate(detail::BulletWorld& world, Rigidbody* rigidbody, float dt);
    void spinFreely(float dt);
    void standStill();

    float angularSpeed_ = 0;  // rad/s
    float spinAngle_ = 0;     // degrees
    float compression_ = 0;   // m, 0 = fully extended
    bool grounded_ = false;
    WheelHit hit_;
    Ref<Collider> ground_;         // hit_'s collider
    detail::PoseStamp rayPlaced_;  // where the wheel stood when it last looked for the ground
    Rigidbody* body_ = nullptr;
    std::uint64_t bodyStamp_ = kNoStamp;
};

}  // namespace engine
