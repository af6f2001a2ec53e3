/*
 * Switches the cockpit between its touch and keyboard controls, and holds the stick values and
 * firing state that the controls write. The configure methods both go through showLayout(), which
 * applies the panel flags as they stand at that moment. FlightController reads the three touch
 * values in its physics step and takes an enabled cockpit as the sign that the pilot is aboard.
 */
#include "packages/flight/CockpitCanvas.h"

#include <cmath>

#include "platform/core/SceneReferences.h"
#include "platform/math/Mathf.h"

using engine::setActive;

namespace packages {

namespace {

// A stick value from a button binding; anything not a number counts as released.
float stick(float value) {
    // The finite test comes first because comparisons with NaN are false, so a clamp alone could
    // let it through into the flight forces. A value of 1.7 becomes 1, while infinity becomes 0,
    // not 1.
    return std::isfinite(value) ? engine::Mathf::Clamp(value, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

void CockpitCanvas::Awake() {
    Instance = this;
}

void CockpitCanvas::ConfigureForMobile() {
    showLayout(true);
}

void CockpitCanvas::ConfigureForKeyboard() {
    showLayout(false);
}

void CockpitCanvas::setTouchLift(float value) {
    touchLift = stick(value);
}
void CockpitCanvas::setTouchForward(float value) {
    touchForward = stick(value);
}
void CockpitCanvas::setTouchTurn(float value) {
    touchTurn = stick(value);
}

// The two control sets get opposite states, so one call both shows the new layout and hides the
// old one. Changing showCockpit or showRadar afterwards has no effect until a configure method
// runs again.
void CockpitCanvas::showLayout(bool mobile) {
    mobile_ = mobile;
    setActive(touchControls, mobile);
    setActive(keyboardControls, !mobile);
    if (engine::RectTransform* panel = cockpitPanel.get())
        panel->gameObject().SetActive(showCockpit);
    setActive(radarPanel, showRadar);
}

void CockpitCanvas::describe(engine::Describe<CockpitCanvas>& d) {
    d.field("machineGunAmmo", &CockpitCanvas::machineGunAmmo)
        .field("missileAmmo", &CockpitCanvas::missileAmmo)
        .field("firingState", &CockpitCanvas::firingState)
        .field("cockpitPanel", &CockpitCanvas::cockpitPanel)
        .field("radarPanel", &CockpitCanvas::radarPanel)
        .field("touchControls", &CockpitCanvas::touchControls)
        .field("keyboardControls", &CockpitCanvas::keyboardControls)
        .field("showCockpit", &CockpitCanvas::showCockpit)
        .field("showRadar", &CockpitCanvas::showRadar)
        .field("touchLift", &CockpitCanvas::touchLift)
        .field("touchForward", &CockpitCanvas::touchForward)
        .field("touchTurn", &CockpitCanvas::touchTurn)
        .command("ConfigureForMobile", &CockpitCanvas::ConfigureForMobile)
        .command("ConfigureForKeyboard", &CockpitCanvas::ConfigureForKeyboard)
        .command("SetFiringState", &CockpitCanvas::SetFiringState)
        .command("setTouchLift", &CockpitCanvas::setTouchLift)
        .command("setTouchForward", &CockpitCanvas::setTouchForward)
        .command("setTouchTurn", &CockpitCanvas::setTouchTurn);
}

ENGINE_REGISTER_COMPONENT(CockpitCanvas);

}  // namespace packages
