/*
 * Carries four floats through the usual vector arithmetic, with w treated like the other
 * components in sums, scaling, length and blending. Callers who use w to tell points from
 * directions must therefore mind what an operation does to it. The compound operators, the blends
 * and normalized() are defined below the free operators because their bodies call them.
 */
#pragma once

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace engine {

// Homogeneous coordinates and four-float shader values.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // All zeros, w included, so a default value acts as a direction, not as a point at the origin.
    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // w = 1 makes a point that translations move; w = 0 a direction that they do not.
    explicit constexpr Vector4(Vector3 v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Drops w.
    constexpr Vector3 toVector3() const { return {x, y, z}; }

    // index must be 0..3 and is not checked; 3 selects w.
    float& operator[](int index) { return this->*components[index]; }
    float operator[](int index) const { return this->*components[index]; }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Counts w too, so a point measures longer than its x, y, z part: (0, 3, 4, 1) gives 26, not
    // 25.
    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    // Zero when the length is 1e-5 or less.
    Vector4 normalized() const;
    void Normalize() { *this = normalized(); }

    constexpr Vector4& operator+=(Vector4 other);
    constexpr Vector4& operator-=(Vector4 other);
    constexpr Vector4& operator*=(float scale);
    constexpr Vector4& operator/=(float divisor);

    static constexpr float Dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t);
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t);
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }

private:
    // The order fixes what each index means, so it has to match x, y, z, w.
    static constexpr float Vector4::*components[4] = {&Vector4::x, &Vector4::y, &Vector4::z,
                                                      &Vector4::w};
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
// The difference of two points with w = 1 has w = 0, a direction; adding that to a point keeps w
// at 1.
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
// Flips w as well, so a point with w = 1 ends up with w = -1.
constexpr Vector4 operator-(Vector4 v) {
    return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vector4 operator*(Vector4 v, float s) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, Vector4 v) {
    return v * s;
}
// Dividing by its own non-zero w brings a point back to w = 1: (2, 4, 6, 2) / 2 gives (1, 2, 3,
// 1).
constexpr Vector4 operator/(Vector4 v, float d) {
    return {v.x / d, v.y / d, v.z / d, v.w / d};
}
constexpr bool operator==(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

constexpr Vector4& Vector4::operator+=(Vector4 other) {
    return *this = *this + other;
}
constexpr Vector4& Vector4::operator-=(Vector4 other) {
    return *this = *this - other;
}
constexpr Vector4& Vector4::operator*=(float scale) {
    return *this = *this * scale;
}
constexpr Vector4& Vector4::operator/=(float divisor) {
    return *this = *this / divisor;
}

constexpr Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
// Blends w too: halfway between w = 1 and w = 0 it is 0.5. Rounding can leave the result at t = 1
// slightly off b.
constexpr Vector4 Vector4::LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return a + (b - a) * t;
}

// inline is needed for a function defined in a header outside its class; otherwise each source
// file that includes it would add a clashing definition.
inline Vector4 Vector4::normalized() const {
    const float length = magnitude();
    // A NaN length also fails this test and gives zero. (1, 2, 2, 4) has length 5 and becomes
    // (0.2, 0.4, 0.4, 0.8).
    return length > 1e-5f ? *this / length : zero();
}

}  // namespace engine
