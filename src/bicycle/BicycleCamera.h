#pragma once

#include "platform/core/Core.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"

class PerfectMouseLook;

// The bicycle's chase camera. Once enabled it finds the ridden bicycle and then keeps a set
// distance behind and height above it, easing its height and, while the mouse look rests, its
// heading. Dragging across dragPanel orbits it. It never checks for obstacles in between.
class BicycleCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    bool stuntCamera = false;  // follow a point at the frame box's centre
    float distance = 20;
    float height = 5;
    float heightDamping = 2;  // per second
    float lookAtHeight = 0;
    float rotationSnapTime = 0.3f;
    float dragSpeed = 2;  // degrees per pixel per second
    engine::Vector3 lookAtVector;
    float usedDistance = 0;
    float wantedRotationAngle = 0;
    float wantedHeight = 0;
    float currentRotationAngle = 0;
    float currentHeight = 0;
    engine::Vector3 wantedPosition;
    float yVelocity = 0;
    float zVelocity = 0;
    engine::Ref<PerfectMouseLook> perfectMouseLook;
    bool isDragging = false;
    engine::Vector2 lastMousePos;  // pixels
    engine::Ref<engine::RectTransform> dragPanel;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    engine::Sequence littleDelay();

    static void describe(engine::Describe<BicycleCamera>& d);

private:
    void followStuntPoint(engine::Transform& frame);

    engine::SequenceHandle search_;
    float stuntLowering_ = 0;  // taken off height and lookAtHeight for the stunt point
};
