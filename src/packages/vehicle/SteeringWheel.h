#pragma once

#include "platform/core/Core.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerHandlers.h"

namespace packages {

// The car controller package's on-screen steering wheel: the player grips it and turns it
// round its centre, and it springs back to straight ahead once let go. It reads -1 (full left
// lock) to 1 (full right) and turns its picture with the grip.
class SteeringWheel : public engine::Behaviour,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::BeginDragHandler,
                      public engine::DragHandler {
public:
    float maximumAngle = 180;  // degrees the wheel turns each way to full lock
    float returnSpeed = 540;   // degrees a second back to straight ahead once let go
    float angle = 0;           // degrees, positive turned clockwise (to the right)

    float steer() const;

    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;

    static void describe(engine::Describe<SteeringWheel>& d);

private:
    // Turns the wheel by the sweep of the grip round the wheel's centre between two points.
    void turnBetween(engine::Vector2 from, engine::Vector2 to);
    void showAngle();

    bool gripped_ = false;
    engine::Vector2 grip_;  // where the grip was at the last event, screen pixels
};

}  // namespace packages
