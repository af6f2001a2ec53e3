/*
 * A small RGBA value type whose functions return new colours and can run at compile time. Only the
 * blend amount in Lerp is clamped, not the channels, so multiplying can take them outside 0..1.
 */
#pragma once

#include "platform/math/Mathf.h"

namespace engine {

// Linear RGBA, each channel nominally 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default Color is solid black, not clear().
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    // Fully transparent black.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Every channel, alpha included; t clamped to 0..1.
    static constexpr Color Lerp(Color from, Color to, float t) {
        // Clamped once, so the four channels share one amount: 1.5 acts as 1 and gives the end
        // colour.
        const float amount = Mathf::Clamp01(t);
        return {
            Mathf::LerpUnclamped(from.r, to.r, amount), Mathf::LerpUnclamped(from.g, to.g, amount),
            Mathf::LerpUnclamped(from.b, to.b, amount), Mathf::LerpUnclamped(from.a, to.a, amount)};
    }
};

// Scales alpha as well: white * 0.5 is grey at half opacity.
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
// Tinting: channel by channel.
constexpr Color operator*(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}
// Exact comparison: colours that differ by a rounding error are unequal, and a NaN channel never
// matches.
constexpr bool operator==(Color p, Color q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

}  // namespace engine
