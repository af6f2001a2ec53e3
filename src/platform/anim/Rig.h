#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Mathf.h"

namespace engine {

class RigConstraint;
template <class T>
class Describe;

// A group of constraints: every RigConstraint on this object and below it. Its weight
// (clamped to 0..1) scales all of theirs.
class Rig final : public Behaviour {
public:
    float weight() const { return Mathf::Clamp01(weight_); }
    void setWeight(float weight) { weight_ = Mathf::Clamp01(weight); }

    // The constraints, gathered on first use and again after Build (inactive ones included;
    // only live ones are solved).
    const std::vector<RigConstraint*>& constraints();
    // Gathers the constraints again and lets each take the present pose as its rest pose.
    void Build();
    // Solves every live constraint whose combined weight is above 0.
    void Evaluate();

    static void describe(Describe<Rig>& d);

private:
    float weight_ = 1;
    bool gathered_ = false;
    std::vector<RigConstraint*> constraints_;
};

}  // namespace engine
