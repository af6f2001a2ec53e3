#pragma once

#include "platform/core/Core.h"
#include "platform/math/Vector2.h"

// Mouse look on the bicycle camera: the pointer's movement turns the view, smoothed and, per
// axis, limited. While the pointer rests (and autoRotate is on) the look hands the view back,
// which the bicycle camera reads through movement.
class PerfectMouseLook : public engine::Behaviour {
public:
    engine::Vector2 _mouseAbsolute;  // degrees
    engine::Vector2 _smoothMouse;    // degrees
    engine::Vector2 clampInDegrees;  // 360 or more leaves an axis free
    engine::Vector2 sensitivity;
    engine::Vector2 smoothing;
    engine::Vector2 targetDirection;           // Euler x and y, degrees
    engine::Vector2 targetCharacterDirection;  // Euler x and y, degrees
    bool movement = false;                     // on while the player turns the view
    bool autoRotate = false;

    void Start() override;
    void LateUpdate() override;

    static void describe(engine::Describe<PerfectMouseLook>& d);

private:
    void clampLook();
};
