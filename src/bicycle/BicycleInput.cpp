#include "bicycle/BicycleInput.h"

#include <algorithm>
#include <cstdint>

using engine::KeyCode;
using engine::Mathf;
using engine::Vector3;

namespace {

// A touch or a click is holding the button down.
bool held(const MobileButtonHandler* button) {
    return button && button->buttonPressed != 0;
}

// Each coordinate to two decimals, halves to the even neighbour.
Vector3 roundToHundredths(Vector3 position) {
    return {Mathf::Round(position.x * 100.0f) * 0.01f, Mathf::Round(position.y * 100.0f) * 0.01f,
            Mathf::Round(position.z * 100.0f) * 0.01f};
}

// The samples the five lists hold together; a list cut short limits them all.
std::int64_t usableSamples(const WayPointSystem& path) {
    const std::size_t shortest =
        std::min({path.bicyclePositionTransform.size(), path.bicycleRotationTransform.size(),
                  path.movementInstructionSet.size(), path.sprintInstructionSet.size(),
                  path.bHopInstructionSet.size()});
    return static_cast<std::int64_t>(shortest);
}

}  // namespace

BicycleInput::BicycleInput(BicycleController& bicycle)
    : bicycle_(bicycle), input_(bicycle.engine().input()), time_(bicycle.engine().time()) {}

void BicycleInput::readLive() {
    readKeys();
    readThrottleButtons();
    readSteerButtons();
    readSprint();
    readWheelie();
    readHop();
}

void BicycleInput::readKeys() {
    BicycleController& b = bicycle_;
    b.CustomInput("Horizontal", b.customSteerAxis, 5.0f, 5.0f, false);
    b.CustomInput("Vertical", b.customAccelerationAxis, 1.0f, 1.0f, false);
    b.CustomInput("Horizontal", b.customLeanAxis, 1.0f, 1.0f, false);
    b.rawCustomAccelerationAxis = input_.GetAxisRaw("Vertical");
}

// The buttons act on the same axes right after the keys, so with no key held the key step
// first pulls an axis toward 0 and the button step then moves it. They take over from the
// keys only while a pointer holds one of the pair: untouched, they would pull every key
// input back to 0 and the keyboard could never drive.
void BicycleInput::readThrottleButtons() {
    BicycleController& b = bicycle_;
    const MobileControls& controls = b.mobileControls;
    if (!controls.forward || !controls.backward) return;
    if (!held(controls.forward.get()) && !held(controls.backward.get())) return;
    const int pressed = controls.forward->buttonPressed + controls.backward->buttonPressed;
    const float instruction = static_cast<float>(pressed);
    b.MobileInput(instruction, b.customAccelerationAxis, 1.0f, 1.0f, false);
    b.rawCustomAccelerationAxis = 2.0f * instruction;
}

void BicycleInput::readSteerButtons() {
    BicycleController& b = bicycle_;
    const MobileControls& controls = b.mobileControls;
    if (!controls.right || !controls.left) return;
    if (!held(controls.right.get()) && !held(controls.left.get())) return;
    const float instruction =
        static_cast<float>(controls.right->buttonPressed + controls.left->buttonPressed);
    b.MobileInput(instruction, b.customSteerAxis, 5.0f, 5.0f, false);
    b.MobileInput(instruction, b.customLeanAxis, 1.0f, 1.0f, false);
}

void BicycleInput::readSprint() {
    BicycleController& b = bicycle_;
    if (const MobileButtonHandler* button = b.mobileControls.sprint.get(); held(button))
        b.sprint = button->buttonPressed == 1;
    else
        b.sprint = input_.GetKey(KeyCode::LeftShift);
}

// There is no keyboard wheelie: without its button the flag keeps its value.
void BicycleInput::readWheelie() {
    BicycleController& b = bicycle_;
    if (const MobileButtonHandler* button = b.mobileControls.wheelie.get())
        b.wheelieInput = button->buttonPressed == 1;
}

void BicycleInput::readHop() {
    BicycleController& b = bicycle_;
    MobileControls& controls = b.mobileControls;
    // The button's release frame still belongs to the button.
    if (const MobileButtonHandler* button = controls.bHop.get();
        held(button) || (button && controls.prevBHopInput != 0)) {
        const int pressed = button->buttonPressed;
        b.bunnyHopInputState = controls.prevBHopInput == 1 && pressed == 0 ? -1 : pressed;
        controls.prevBHopInput = pressed;
    } else if (input_.GetKey(KeyCode::Space)) {
        b.bunnyHopInputState = 1;
    } else {
        b.bunnyHopInputState = input_.GetKeyUp(KeyCode::Space) ? -1 : 0;
    }
}

// The movement sample comes from the key axes even when on-screen buttons drive the bicycle.
void BicycleInput::recordSample() {
    BicycleController& b = bicycle_;
    if (time_.frameCount() % frameIncrement() != 0) return;
    WayPointSystem& path = b.wayPointSystem;
    const engine::Transform& frame = b.transform();
    path.bicyclePositionTransform.push_back(roundToHundredths(frame.position()));
    path.bicycleRotationTransform.push_back(frame.rotation());
    path.movementInstructionSet.push_back({static_cast<int>(input_.GetAxisRaw("Horizontal")),
                                           static_cast<int>(input_.GetAxisRaw("Vertical"))});
    path.sprintInstructionSet.push_back(b.sprint ? 1 : 0);
    path.bHopInstructionSet.push_back(b.bunnyHopInputState);
}

// Past the last usable sample nothing is written and the inputs keep their last values.
void BicycleInput::playBack() {
    BicycleController& b = bicycle_;
    const WayPointSystem& path = b.wayPointSystem;
    const int increment = frameIncrement();
    const std::int64_t sample = time_.frameCount() / increment;
    if (sample >= usableSamples(path) - 1) return;
    const auto i = static_cast<std::size_t>(sample);
    engine::Transform& frame = b.transform();
    const float blend = static_cast<float>(increment) * time_.deltaTime();
    frame.setPosition(Vector3::Lerp(frame.position(), path.bicyclePositionTransform[i], blend));
    frame.setRotation(
        engine::Quaternion::Lerp(frame.rotation(), path.bicycleRotationTransform[i], blend));
    const IntegerPair movement = path.movementInstructionSet[i];
    b.WayPointInput(static_cast<float>(movement.x), b.customSteerAxis, 5.0f, 5.0f, false);
    b.WayPointInput(static_cast<float>(movement.y), b.customAccelerationAxis, 1.0f, 1.0f, false);
    b.WayPointInput(static_cast<float>(movement.x), b.customLeanAxis, 1.0f, 1.0f, false);
    b.rawCustomAccelerationAxis = static_cast<float>(movement.y);
    b.sprint = path.sprintInstructionSet[i] != 0;
    b.bunnyHopInputState = path.bHopInstructionSet[i];
}

int BicycleInput::frameIncrement() const {
    return std::max(bicycle_.wayPointSystem.frameIncrement, 1);
}
