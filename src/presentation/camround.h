#pragma once

#include "platform/core/Core.h"

// The showroom turntable: spins its object slowly about its up axis and lets the player turn
// it by dragging with the primary pointer. It turns by a step per frame, so its speed follows
// the frame rate.
class camround : public engine::Behaviour {
public:
    float f_lastX = 0;
    float f_difX = 0.5f;
    float f_steps = 0;    // kept for the layouts; the turntable does not use it
    int i_direction = 6;  // the spin's sign (and, before the first drag, its multiple)

    void Start() override;
    void Update() override;

    static void describe(engine::Describe<camround>& d);

private:
    void turn(float degrees);
};
