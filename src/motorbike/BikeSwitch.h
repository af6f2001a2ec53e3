#pragma once

#include <vector>

#include "platform/core/Core.h"

// A selector that hands the motorbike camera and the player's input to one motorbike out of a
// list.
class BikeSwitch : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> Bikes;
    engine::Ref<engine::Transform> MyCamera;  // carries the BikeCamera

    void CurrentBikeActive(int current);

    static void describe(engine::Describe<BikeSwitch>& d);
};
