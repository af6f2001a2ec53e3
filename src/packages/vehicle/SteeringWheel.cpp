#include "packages/vehicle/SteeringWheel.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/RectTransform.h"

namespace packages {

namespace {

// A grip this close to the centre has no clear direction round it.
constexpr float kDeadCentrePixels = 4;

}  // namespace

float SteeringWheel::steer() const {
    return maximumAngle > 0 ? engine::Mathf::Clamp(angle / maximumAngle, -1.0f, 1.0f) : 0.0f;
}

// The spring-back runs in real time: the wheel must straighten on a paused or slowed clock too.
void SteeringWheel::Update() {
    if (gripped_ || angle == 0) return;
    angle = engine::Mathf::MoveTowards(angle, 0, returnSpeed * engine().time().unscaledDeltaTime());
    showAngle();
}

void SteeringWheel::OnDisable() {
    gripped_ = false;
    angle = 0;
    showAngle();
}

void SteeringWheel::OnPointerDown(const engine::PointerEvent& event) {
    gripped_ = true;
    grip_ = event.position;
}

void SteeringWheel::OnPointerUp(const engine::PointerEvent&) {
    gripped_ = false;
}

// The drag starts only past the UI's threshold: the turn from the press on is counted too.
void SteeringWheel::OnBeginDrag(const engine::PointerEvent& event) {
    grip_ = event.pressPosition;
}

void SteeringWheel::OnDrag(const engine::PointerEvent& event) {
    turnBetween(grip_, event.position);
    grip_ = event.position;
}

void SteeringWheel::turnBetween(engine::Vector2 from, engine::Vector2 to) {
    const engine::Vector2 centre =
        engine::RectTransform::screenRectOf(gameObject(), engine().input().screenSize()).center();
    const engine::Vector2 a = from - centre;
    const engine::Vector2 b = to - centre;
    if (a.magnitude() < kDeadCentrePixels || b.magnitude() < kDeadCentrePixels) return;
    // Screen y is up, so a clockwise sweep lowers the angle the mathematicians' way.
    const float sweep = engine::Mathf::DeltaAngle(std::atan2(b.y, b.x) * engine::Mathf::Rad2Deg,
                                                  std::atan2(a.y, a.x) * engine::Mathf::Rad2Deg);
    angle = engine::Mathf::Clamp(angle + sweep, -maximumAngle, maximumAngle);
    showAngle();
}

// A positive roll turns up toward the left: the picture rolls against the wheel's angle.
void SteeringWheel::showAngle() {
    transform().setLocalRotation(engine::Quaternion::Euler(0, 0, -angle));
}

void SteeringWheel::describe(engine::Describe<SteeringWheel>& d) {
    d.field("maximumAngle", &SteeringWheel::maximumAngle)
        .field("returnSpeed", &SteeringWheel::returnSpeed)
        .field("angle", &SteeringWheel::angle);
}

ENGINE_REGISTER_COMPONENT(SteeringWheel);

}  // namespace packages
