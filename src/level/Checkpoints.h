#pragma once

#include <vector>

#include "platform/core/Core.h"

// One checkpoint of the helicopter stretch. Flying into it brings up the next checkpoint and
// then retires this one, so the next is live before the current one goes.
class Checkpoints : public engine::Behaviour {
public:
    // 0: the checkpoint to retire (as a rule this one); 1: the one to bring up next.
    std::vector<engine::Ref<engine::GameObject>> checkPoints;

    void OnTriggerEnter(engine::Collider& other) override;

    static void describe(engine::Describe<Checkpoints>& d);

private:
    engine::Sequence advance();
};
