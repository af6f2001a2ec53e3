#pragma once

#include <vector>

#include "helicopter/MissileScript.h"
#include "platform/core/Core.h"

// An enemy unit's missiles: enough copies of its missile (and of their blast) made when it
// wakes for a unit firing at its interval, each reused once it has ended and its trail faded,
// so that a fight makes no new objects. A copy is added only when every one is still in flight
// or smoking.
class MissilePool {
public:
    void fill(engine::Scene& scene, const engine::GameObject& original, float interval);
    // A missile at the pose, active, with no hit and its trail home.
    engine::GameObject& launch(engine::Scene& scene, const engine::GameObject& original,
                               engine::Vector3 position, engine::Quaternion rotation);
    // The unit goes: its missiles are no longer kept.
    void release();

private:
    // A fresh copy at the pose, active, kept from now on.
    MissileScript* keep(engine::Scene& scene, const engine::GameObject& original,
                        engine::Vector3 position, engine::Quaternion rotation);

    std::vector<engine::Ref<MissileScript>> missiles_;
    std::size_t next_ = 0;  // where the search for a reusable one starts
};
