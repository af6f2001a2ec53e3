#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one source of randomness, seeded, so that a headless run repeats exactly.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : generator_(seed) {}
    void seed(std::uint32_t value) { generator_.seed(value); }

    // Uniform in [0, 1].
    float value() {
        return static_cast<float>(generator_() / static_cast<double>(generator_.max()));
    }
    // Uniform in [min, max].
    float Range(float min, float max) { return min + (max - min) * value(); }
    // Uniform in [min, max), so Range(0, count) picks an index; returns min when max <= min.
    int Range(int min, int max) {
        if (max <= min) return min;
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(generator_() % span));
    }

private:
    std::mt19937 generator_;
};

}  // namespace engine
