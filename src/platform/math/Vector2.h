/*
 * Gives 2D code a plain pair of floats with value semantics: the operators return new vectors, and
 * the compound forms assign through them. Plain arithmetic is constexpr and defined here, while
 * methods that need roots or trigonometry are only declared. The compound operators and the blends
 * are defined below the free operators because their bodies call them.
 */
#pragma once

#include "platform/math/Mathf.h"

namespace engine {

// A 2D point or direction: screen and UI positions, texture coordinates, stick input.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // Functions rather than constants, because a constexpr static member cannot have the type of
    // the class still being defined.
    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }

    // index must be 0 or 1 and is not checked. The reference lets a loop, such as the one in
    // SmoothDamp, write single components.
    float& operator[](int index) { return this->*components[index]; }
    float operator[](int index) const { return this->*components[index]; }

    float magnitude() const;
    // Needs no square root, so it suits comparing lengths, but against a squared limit: (3, 4)
    // gives 25.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Zero when the length is 1e-5 or less, so a degenerate direction never becomes NaN.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }

    constexpr Vector2& operator+=(Vector2 other);
    constexpr Vector2& operator-=(Vector2 other);
    constexpr Vector2& operator*=(float scale);
    constexpr Vector2& operator/=(float divisor);

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Unsigned angle in degrees, 0..180; 0 if either vector is zero.
    static float Angle(Vector2 from, Vector2 to);
    // Positive when to lies counter-clockwise of from.
    static float SignedAngle(Vector2 from, Vector2 to);
    static constexpr Vector2 Min(Vector2 a, Vector2 b);
    static constexpr Vector2 Max(Vector2 a, Vector2 b);
    // Per component, one shared velocity; the speed limit applies to the length of the change.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = Mathf::Infinity);

private:
    // Member pointers let an index choose a field without treating x and y as an array. Their
    // order fixes what each index means.
    static constexpr float Vector2::*components[2] = {&Vector2::x, &Vector2::y};
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 v) {
    return {-v.x, -v.y};
}
constexpr Vector2 operator*(Vector2 v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}
// A zero divisor is not caught and gives infinities or NaN, which is why normalized() tests the
// length before it divides.
constexpr Vector2 operator/(Vector2 v, float d) {
    return {v.x / d, v.y / d};
}
// Compares exactly: values that differ only by rounding are unequal, and a vector with a NaN
// component does not equal itself.
constexpr bool operator==(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

constexpr Vector2& Vector2::operator+=(Vector2 other) {
    return *this = *this + other;
}
constexpr Vector2& Vector2::operator-=(Vector2 other) {
    return *this = *this - other;
}
constexpr Vector2& Vector2::operator*=(float scale) {
    return *this = *this * scale;
}
constexpr Vector2& Vector2::operator/=(float divisor) {
    return *this = *this / divisor;
}

// A t outside 0..1 stops at an end: from (0, 0) to (10, 20), t = 1.5 gives (10, 20) here but (15,
// 30) from LerpUnclamped.
constexpr Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
constexpr Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
// Chosen per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
constexpr Vector2 Vector2::Min(Vector2 a, Vector2 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}
constexpr Vector2 Vector2::Max(Vector2 a, Vector2 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

}  // namespace engine
