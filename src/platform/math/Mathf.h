#pragma once

#include <limits>

namespace engine {

// Scalar helpers in 32-bit float, the precision the game's arithmetic is written for.
// Angles are in degrees unless a name says otherwise.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, for "is this effectively zero" comparisons.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static constexpr float Abs(float value) { return value < 0.0f ? -value : value; }
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }
    // 1 for zero and positive values, -1 otherwise.
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

    // Unlike std::clamp, a range given upside down is not undefined: the lower bound wins.
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a equals b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    static float Floor(float value);
    static float Ceil(float value);
    // Halves round to the even neighbour, so that rounding many halves shows no drift upward.
    static float Round(float value);
    static int FloorToInt(float value);
    static int CeilToInt(float value);
    static int RoundToInt(float value);

    // Both values within a few float steps of each other, relative to their size.
    static bool Approximately(float a, float b);

    // t wrapped into 0..length; a length that is not positive gives 0.
    static float Repeat(float t, float length);
    // t bounced back and forth between 0 and length.
    static float PingPong(float t, float length);
    // The shortest signed turn from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);

    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // Critically damped approach to target. The caller keeps velocity between calls.
    // smoothTime is clamped to at least 0.0001 so that the spring rate 2 / smoothTime never
    // divides by zero; deltaTime 0 leaves the value where it is.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = Infinity);
    // SmoothDamp toward the nearest equivalent of target; the result is not wrapped into 0..360.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float deltaTime, float maxSpeed = Infinity);

    // Classic 2D gradient noise, deterministic, in 0..1 (0.5 on every whole-number point).
    // The pattern repeats every 256 units; non-finite input gives 0.5.
    static float PerlinNoise(float x, float y);
};

}  // namespace engine
