#include "missions/CarControl.h"

#include "packages/vehicle/TrafficCarMover.h"
#include "platform/input/Input.h"

void CarControl::Awake() {
    m_Car = GetComponent<packages::TrafficCarMover>();
}

void CarControl::FixedUpdate() {
    // A car set up without a mover (or an engine without input) just stands.
    if (!m_Car || !engine().hasInput()) return;
    const float h = engine().input().GetAxis("Horizontal");
    const float v = engine().input().GetAxis("Vertical");
    // One axis feeds accelerator and foot brake: the mover takes the part of each it uses.
    m_Car->Move(v, v, 0, h);
}

void CarControl::describe(engine::Describe<CarControl>& d) {
    d.field("m_Car", &CarControl::m_Car);
}

ENGINE_REGISTER_COMPONENT(CarControl);
