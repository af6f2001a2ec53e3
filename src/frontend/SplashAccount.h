#pragma once

#include "platform/core/Core.h"

// The first splash, in the boot scene: it holds the screen for a moment and moves on to the
// second splash.
class SplashAccount : public engine::Behaviour {
public:
    static constexpr float kHoldSeconds = 4.0f;

    static void describe(engine::Describe<SplashAccount>&) {}

    void Start() override;

private:
    engine::Sequence showThenContinue();
};
