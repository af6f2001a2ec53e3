// BikeCamera's dashboard: the read-outs it draws and the buttons it passes to the controller.
#include <string>

#include "motorbike/BikeCamera.h"
#include "motorbike/BikeControl.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using engine::Color;
using engine::Mathf;

namespace {

// A missing text widget is skipped here, so ShowBikeUI can pass GearText on without testing it in
// each branch.
void showGear(engine::Text* text, const Color& colour, std::string label) {
    if (!text) return;
    text->color = colour;
    text->text = std::move(label);
}

}  // namespace

// Without a controller the widgets keep what they last showed. gearst is refreshed first because
// the gear text is built from it.
void BikeCamera::ShowBikeUI() {
    const BikeControl* control = bikeScript.get();
    if (!control) return;
    const Color green{0, 1, 0, 1}, red{1, 0, 0, 1}, white{1, 1, 1, 1};
    // Gear and speed.
    gearst = control->currentGear;
    if (engine::Text* speedText = BikeUI.speedText.get())
        speedText->text = std::to_string(static_cast<int>(control->speed));
    // The gear letter; an automatic box at rest shows neutral whatever its gear.
    engine::Text* gearText = BikeUI.GearText.get();
    const std::string number = std::to_string(gearst);
    if (control->bikeSetting.automaticGear) {
        if (gearst >= 1 && control->speed > 1)
            showGear(gearText, green, number);
        else if (control->speed > 1)
            showGear(gearText, red, "R");
        else
            showGear(gearText, white, "N");
    } else if (control->NeutralGear) {
        // Neutral is tested before reverse because a manual box in neutral also has gear 0; the
        // other order would show R for both.
        showGear(gearText, white, "N");
    } else if (gearst == 0) {
        showGear(gearText, red, "R");
    } else {
        showGear(gearText, green, number);
    }
    // Tachometer: 175 degrees at a standstill, -90 at 5300 revolutions per minute.
    thisAngle = Mathf::Clamp(control->motorRPM / 20.0f - 175.0f, -180.0f, 90.0f);
    // The needle turns against thisAngle: at 2000 revolutions thisAngle is 100 - 175 = -75, so the
    // needle stands at 75 degrees.
    if (engine::Image* needle = BikeUI.tachometerNeedle.get())
        needle->transform().setRotation(engine::Quaternion::Euler(0, 0, -thisAngle));
    // Nitro reserve.
    if (engine::Image* bar = BikeUI.barShiftGUI.get())
        bar->transform().setLocalScale({control->powerShift / 100.0f, 1, 1});
}

void BikeCamera::BikeAccelForward(float amount) {
    if (BikeControl* control = bikeScript.get()) control->accelFwd = amount;
}

// The amount reaches accel unchanged when accelFwd is 0, so it must be negative to brake or
// reverse.
void BikeCamera::BikeAccelBack(float amount) {
    if (BikeControl* control = bikeScript.get()) control->accelBack = amount;
}

void BikeCamera::BikeSteer(float amount) {
    if (BikeControl* control = bikeScript.get()) control->steerAmount = amount;
}

void BikeCamera::BikeHandBrake(bool HBrakeing) {
    if (BikeControl* control = bikeScript.get()) {
        // Both flags are needed: touch mode reads brake as it stands, while readKeys clears brake
        // each step and rebuilds it from brakeButton.
        control->brake = HBrakeing;
        control->brakeButton = HBrakeing;
    }
}

void BikeCamera::BikeShift(bool Shifting) {
    if (BikeControl* control = bikeScript.get()) {
        // The same pair for the nitro: shift for touch mode, shiftButton for readKeys.
        control->shift = Shifting;
        control->shiftButton = Shifting;
    }
}
