#include "platform/math/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

// Below this norm a quaternion carries no rotation to recover.
constexpr float DegenerateNorm = 1e-6f;
// Past this |sin(pitch)| the pitch is taken as +-90 and yaw and roll are merged.
constexpr double GimbalLimit = 1.0 - 1e-6;
// Above this cosine Slerp falls back to a normalised blend, where sin(angle) is too small
// to divide by.
constexpr float NearlyParallel = 0.9995f;

Quaternion blend(Quaternion a, float weightA, Quaternion b, float weightB) {
    return {a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB,
            a.z * weightA + b.z * weightB, a.w * weightA + b.w * weightB};
}

Quaternion negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// Half-angle rotation about one axis, degrees reduced first so large inputs keep precision.
Quaternion axisTurn(float degrees, Vector3 axis) {
    const float half = std::fmod(degrees, 360.0f) * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

float degreesInTurn(double radians) {
    double degrees = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (degrees < 0.0) degrees += 360.0;
    const float result = static_cast<float>(degrees);
    return result >= 360.0f ? 0.0f : result;
}

// The rotation whose matrix has columns right, up, forward (an orthonormal basis).
Quaternion fromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float trace = right.x + up.y + forward.z;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s, 0.25f * s};
    }
    if (right.x > up.y && right.x > forward.z) {
        const float s = std::sqrt(1.0f + right.x - up.y - forward.z) * 2.0f;
        return {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
    }
    if (up.y > forward.z) {
        const float s = std::sqrt(1.0f + up.y - right.x - forward.z) * 2.0f;
        return {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
    }
    const float s = std::sqrt(1.0f + forward.z - right.x - up.y) * 2.0f;
    return {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    return axisTurn(y, Vector3::up()) * axisTurn(x, Vector3::right()) *
           axisTurn(z, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    // 1. The matrix entries the angles come from, in double so the pitch near +-90 holds up.
    const Quaternion q = normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double r02 = 2.0 * (qx * qz + qy * qw);
    const double r10 = 2.0 * (qx * qy + qz * qw);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double r12 = 2.0 * (qy * qz - qx * qw);
    const double r20 = 2.0 * (qx * qz - qy * qw);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // 2. Pitch, then yaw and roll; at the gimbal pole all the turn goes to yaw.
    const double sinPitch = std::fmax(-1.0, std::fmin(1.0, -r12));
    const double pitch = std::asin(sinPitch);
    if (std::fabs(sinPitch) > GimbalLimit) {
        return {degreesInTurn(pitch), degreesInTurn(std::atan2(-r20, r00)), 0.0f};
    }
    return {degreesInTurn(pitch), degreesInTurn(std::atan2(r02, r22)),
            degreesInTurn(std::atan2(r10, r11))};
}

Quaternion Quaternion::normalized() const {
    const float norm = std::sqrt(Dot(*this, *this));
    if (norm < DegenerateNorm) return identity();
    return {x / norm, y / norm, z / norm, w / norm};
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
    const float normSquared = Dot(rotation, rotation);
    if (normSquared < DegenerateNorm * DegenerateNorm) return identity();
    return {-rotation.x / normSquared, -rotation.y / normSquared, -rotation.z / normSquared,
            rotation.w / normSquared};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // atan2 of the relative rotation stays exact for small angles, where acos(dot) does not.
    const Quaternion relative = Inverse(a) * b;
    const float sine = Vector3(relative.x, relative.y, relative.z).magnitude();
    return 2.0f * std::atan2(sine, std::fabs(relative.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 direction = axis.normalized();
    if (direction == Vector3::zero()) return identity();
    return axisTurn(angle, direction);
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const Vector3 vectorPart{q.x, q.y, q.z};
    const float sine = vectorPart.magnitude();
    angle = 2.0f * std::atan2(sine, q.w) * Mathf::Rad2Deg;
    axis = sine > DegenerateNorm ? vectorPart / sine : Vector3::right();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 front = forward.normalized();
    if (front == Vector3::zero()) return identity();
    const Vector3 right = Vector3::Cross(upwards, front).normalized();
    if (right == Vector3::zero()) return FromToRotation(Vector3::forward(), front);
    const Vector3 up = Vector3::Cross(front, right);
    return fromBasis(right, up, front).normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 start = from.normalized();
    const Vector3 end = to.normalized();
    if (start == Vector3::zero() || end == Vector3::zero()) return identity();
    const float cosine = Vector3::Dot(start, end);
    if (cosine < -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis square to them.
        Vector3 axis = Vector3::Cross(Vector3::right(), start);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), start);
        return AngleAxis(180.0f, axis);
    }
    // The half-way quaternion (start x end, 1 + cos) normalised is the turn by the full angle.
    const Vector3 axis = Vector3::Cross(start, end);
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + cosine).normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    const float amount = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = negated(b);
    return blend(a, 1.0f - amount, b, amount).normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        b = negated(b);
        cosine = -cosine;
    }
    if (cosine > NearlyParallel) return blend(a, 1.0f - t, b, t).normalized();
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    return blend(a, std::sin((1.0f - t) * angle) / sine, b, std::sin(t * angle) / sine)
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
