#pragma once

#include <vector>

#include "platform/anim/Rig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

struct RigLayer {
    Ref<Rig> rig;
    bool active = true;
    static void describe(Describe<RigLayer>& d);
};

// Solves its rig layers in order after the scene's animators have stepped (AnimatorSystem).
class RigBuilder final : public Behaviour {
public:
    std::vector<RigLayer> layers;

    void OnEnable() override;
    void OnDisable() override;

    // Rebuilds every layer's rig (after constraints were added or bones re-posed).
    void Build();
    void Evaluate();

    static void describe(Describe<RigBuilder>& d);
};

}  // namespace engine
