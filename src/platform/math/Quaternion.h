#pragma once

#include "platform/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z, w), v' = q v q^-1. A * B applies B first, then A.
// Euler angles are degrees, x pitch, y yaw, z roll; Euler(x, y, z) rolls about z first, then
// pitches about x, then yaws about y, all about fixed parent axes: Qy(y) * Qx(x) * Qz(z).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    // Each angle in [0, 360). At pitch +-90 yaw and roll turn about the same axis: roll is 0.
    Vector3 eulerAngles() const;

    // Identity for a zero quaternion.
    Quaternion normalized() const;
    // Identity for a zero quaternion.
    static Quaternion Inverse(Quaternion rotation);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees (0..180) of the rotation that takes a to b.
    static float Angle(Quaternion a, Quaternion b);

    // A turn of angle degrees about axis; identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // angle in 0..360 degrees; axis is right() when the rotation is (nearly) none.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // Turns forward() onto forward with up() as close to upwards as possible. A zero forward
    // gives identity; an upwards that is parallel to forward is ignored.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    // The shortest turn taking the direction from onto the direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Component-wise blend along the shorter way round, t clamped to 0..1, normalised.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Constant angular speed along the shorter way round, t clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegreesDelta, never past to.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates point by rotation (expects a unit quaternion).
constexpr Vector3 operator*(Quaternion rotation, Vector3 point) {
    // q v q^-1 expanded: t = 2 (u x v), v' = v + w t + u x t, with u the vector part.
    const Vector3 u{rotation.x, rotation.y, rotation.z};
    const Vector3 t = Vector3::Cross(u, point) * 2.0f;
    return point + t * rotation.w + Vector3::Cross(u, t);
}

}  // namespace engine
