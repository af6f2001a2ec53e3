#pragma once

#include "platform/core/Core.h"
#include "touch/MobileButtonHandler.h"

// The on-screen buttons, found by name when the bicycle starts. Forward, right, sprint, hop
// and wheelie report +1 while held; backward and left report -1.
struct MobileControls {
    engine::Ref<MobileButtonHandler> forward;
    engine::Ref<MobileButtonHandler> backward;
    engine::Ref<MobileButtonHandler> right;
    engine::Ref<MobileButtonHandler> left;
    engine::Ref<MobileButtonHandler> sprint;
    engine::Ref<MobileButtonHandler> bHop;
    int prevBHopInput = 0;  // the hop button's value in the previous frame
    engine::Ref<MobileButtonHandler> wheelie;

    static void describe(engine::Describe<MobileControls>& d) {
        d.field("forward", &MobileControls::forward)
            .field("backward", &MobileControls::backward)
            .field("right", &MobileControls::right)
            .field("left", &MobileControls::left)
            .field("sprint", &MobileControls::sprint)
            .field("bHop", &MobileControls::bHop)
            .field("prevBHopInput", &MobileControls::prevBHopInput)
            .field("wheelie", &MobileControls::wheelie);
    }
};
