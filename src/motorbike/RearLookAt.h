#pragma once

#include "platform/core/Core.h"

// Keeps a part of the motorbike model (a chain guard, a rear arm) aimed at another part as the
// suspension moves them: each frame it looks along position + its own local position minus
// the target's local position.
class RearLookAt : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 position;

    void Update() override;

    static void describe(engine::Describe<RearLookAt>& d);
};
