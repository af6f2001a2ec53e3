#pragma once

#include "bicycle/BicycleController.h"
#include "platform/input/Input.h"

// Where a frame's ride input comes from: the keys with the on-screen buttons on top (live), or
// a recorded path (playback). Live input can also be recorded into the path lists.
class BicycleInput {
public:
    explicit BicycleInput(BicycleController& bicycle);

    void readLive();
    void recordSample();
    void playBack();

private:
    void readKeys();
    void readThrottleButtons();
    void readSteerButtons();
    void readSprint();
    void readWheelie();
    void readHop();
    // Guards the frame arithmetic against a configured increment below 1.
    int frameIncrement() const;

    BicycleController& bicycle_;
    const engine::Input& input_;
    const engine::Time& time_;
};
