#pragma once

#include <cstdint>

namespace engine {

// The clock every component reads. Game time is scaled; unscaled time always runs.
// Inside a fixed step, deltaTime() is the fixed step.
class Time {
public:
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    float timeScale() const { return timeScale_; }
    float time() const { return static_cast<float>(gameTime_); }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float timeSinceLevelLoad() const { return static_cast<float>(gameTime_ - sceneStart_); }
    std::int64_t frameCount() const { return frameCount_; }
    std::int64_t fixedStepCount() const { return fixedStepCount_; }

    // Full-precision readings for the engine's own bookkeeping.
    double gameTimeExact() const { return gameTime_; }
    double unscaledTimeExact() const { return unscaledTime_; }
    double timeSinceLevelLoadExact() const { return gameTime_ - sceneStart_; }

private:
    friend class Engine;

    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    float timeScale_ = 1;
    double gameTime_ = 0;
    double unscaledTime_ = 0;
    double sceneStart_ = 0;
    double fixedAccumulator_ = 0;
    std::int64_t frameCount_ = 0;
    std::int64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
