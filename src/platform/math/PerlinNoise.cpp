#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/math/Mathf.h"

namespace engine {
namespace {

// A fixed shuffle of 0..255, so the noise field is the same on every run and every device.
constexpr std::array<std::uint8_t, 256> makePermutation() {
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
        std::swap(table[i], table[j]);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> permutation = makePermutation();

int latticeHash(int x, int y) {
    return permutation[(permutation[x & 255] + y) & 255];
}

// Quintic fade: zero first and second derivative at the lattice points.
float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot product of the offset with one of eight gradient directions picked by the hash.
float gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;

    // 1. The lattice cell, reduced to the table's period before it becomes an int.
    const float cellX = std::floor(x);
    const float cellY = std::floor(y);
    const int ix = static_cast<int>(std::fmod(cellX, 256.0f));
    const int iy = static_cast<int>(std::fmod(cellY, 256.0f));
    const float dx = x - cellX;
    const float dy = y - cellY;

    // 2. Gradient contributions of the four corners.
    const float g00 = gradient(latticeHash(ix, iy), dx, dy);
    const float g10 = gradient(latticeHash(ix + 1, iy), dx - 1.0f, dy);
    const float g01 = gradient(latticeHash(ix, iy + 1), dx, dy - 1.0f);
    const float g11 = gradient(latticeHash(ix + 1, iy + 1), dx - 1.0f, dy - 1.0f);

    // 3. Smooth blend, then from about -1..1 into 0..1.
    const float u = fade(dx);
    const float v = fade(dy);
    const float noise = LerpUnclamped(LerpUnclamped(g00, g10, u), LerpUnclamped(g01, g11, u), v);
    return Clamp01(0.5f + 0.5f * noise);
}

}  // namespace engine
