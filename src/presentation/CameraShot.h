#pragma once

#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Vector3.h"

// A camera move for an intro or closing shot. Each time its object comes on, the object glides
// through `path` while turning towards the matching point of `lookAt`, easing in and out over
// `duration` seconds of game time (so the intro's fast-forward speeds it up too), then holds
// the last view. Points are in world space; a single look point is watched all the way.
class CameraShot : public engine::Behaviour {
public:
    std::vector<engine::Vector3> path;
    std::vector<engine::Vector3> lookAt;
    float duration = 10;

    void OnEnable() override;
    void LateUpdate() override;

    static void describe(engine::Describe<CameraShot>& d);

private:
    void pose(float progress);

    float elapsed_ = 0;
};
