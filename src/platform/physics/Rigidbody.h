#pragma once

#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Describe.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

namespace detail {
struct BodyRecord;
class BulletWorld;
}  // namespace detail

// How a force argument is read: a force (N) or an acceleration (m/s²) acts over the step; an
// impulse (N·s) or a velocity change (m/s) acts at once. Acceleration and velocity change
// ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move along or turn about (world axes), combinable with |.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool has(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A simulated body. Its object's transform follows the body after each physics step; moving
// the transform by code teleports the body before the next step. The settings fields are
// read every step; velocities and forces act on the live body.
class Rigidbody final : public Component {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    float mass = 1;
    // Velocity is scaled by 1 / (1 + drag × dt) each step.
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7;  // rad/s; kUnlimited for none
    // The joints on this body are solved with at least this many iterations.
    int solverIterations = 6;

    Vector3 velocity() const;
    void setVelocity(Vector3 value);
    Vector3 angularVelocity() const;  // rad/s, world axes
    void setAngularVelocity(Vector3 value);

    // Local to the object; computed from the colliders until set.
    Vector3 centerOfMass() const;
    void setCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A push away from (centre − up × upwardsModifier), falling off linearly to 0 at radius
    // (radius 0: no fall-off), applied at the body's centre of mass.
    void AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Kinematic bodies travel to the pose during the next step (pushing what is in the way);
    // dynamic bodies are placed there before it.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 GetRelativePointVelocity(Vector3 localPoint) const;

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    static void describe(Describe<Rigidbody>& d);

private:
    friend class detail::BulletWorld;
    void applyLinear(Vector3 force, ForceMode mode);
    void refresh() const;

    detail::BodyRecord* record_ = nullptr;
    bool centerOfMassSet_ = false;
    Vector3 centerOfMass_ = Vector3::zero();
};

template <>
struct EnumNames<ForceMode> {
    static inline const EnumInfo info{{"Force", "Acceleration", "Impulse", "VelocityChange"}};
};

}  // namespace engine
