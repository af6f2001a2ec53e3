/*
 * Keeps a camera on the motorbike being ridden: it picks the target, reads a few keys, and places
 * the view once a frame. Finding a target happens on enabling and again a moment later, and Update
 * then copies the target's views and rider whenever the target differs from lastTarget. Each frame
 * the view takes one of three forms: watching the rider during a crash, sitting at one of the
 * motorbike's fixed views, or chasing from behind. Switch chooses between the last two, and the
 * controller and body fetched from the target feed both the view and the commands.
 */
#include "motorbike/BikeCamera.h"

#include <cmath>

#include "motorbike/BikeControl.h"
#include "motorbike/PoliceLights.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(BikeCamera);

// ---- Finding the ridden motorbike -----------------------------------------------------------

// The ridden motorbike is the one whose controller is enabled. Motorbikes carry the missions'
// "Player" tag, so the controller, not a tag, tells them apart.
engine::Transform* BikeCamera::FindActiveBikeWithControl() const {
    for (BikeControl* control : scene().FindObjectsOfType<BikeControl>())
        if (control->enabled()) return &control->transform();
    return nullptr;
}

// A target already set is kept for now; the delayed pass may still replace it.
void BikeCamera::OnEnable() {
    if (!target) target = FindActiveBikeWithControl();
    StartCoroutine(DelayLittle());
}

// The motorbike may be switched on in the same frame as the camera, after it.
engine::Sequence BikeCamera::DelayLittle() {
    co_await engine::wait(0.1f);
    if (!BikerMan)
        if (engine::GameObject* rider = scene().FindWithTag("Bikerman"))
            BikerMan = &rider->transform();
    // With no enabled controller the current target stays, so a failed search never clears it.
    if (engine::Transform* ridden = FindActiveBikeWithControl(); ridden && ridden != target.get())
        target = ridden;
    // Moves on to the first active rider that is not the current one; if there is no such rider,
    // BikerMan stays as it is.
    for (engine::GameObject* rider : scene().FindGameObjectsWithTag("Bikerman")) {
        if (&rider->transform() == BikerMan.get() || !rider->activeInHierarchy()) continue;
        BikerMan = &rider->transform();
        break;
    }
    if (!bikeScript && target) takeTarget();
}

// Dropping the target makes the next OnEnable search afresh. lastTarget and Switch are kept.
void BikeCamera::OnDisable() {
    target = nullptr;
    BikerMan = nullptr;
    bikeScript = nullptr;
}

void BikeCamera::Start() {
    if (target) takeTarget();
}

// Needs a non-null target, which callers check first. If the target has no controller, the
// previous views and rider stay in place.
void BikeCamera::takeTarget() {
    bikeScript = target->gameObject().GetComponent<BikeControl>();
    myRigidbody = target->gameObject().GetComponent<engine::Rigidbody>();
    if (BikeControl* control = bikeScript.get()) {
        cameraSwitchView = control->bikeSetting.cameraSwitchView;
        BikerMan = control->bikeSetting.bikerMan;
    }
}

// ---- Each frame -----------------------------------------------------------------------------

void BikeCamera::Update() {
    const float dt = engine().time().deltaTime();
    // A new target brings its views and rider; the controller and body are re-read.
    if (target.get() != lastTarget.get()) {
        lastTarget = target;
        if (target) takeTarget();
    }
    engine::Transform* followed = target.get();
    if (!followed) return;
    bikeScript = followed->gameObject().GetComponent<BikeControl>();
    myRigidbody = followed->gameObject().GetComponent<engine::Rigidbody>();
    // Keys, the righting pause, dashboard, field of view, view keys.
    readKeys();
    // MoveTowards stops exactly at 0, which is why RestBike can compare restTime with 0 directly.
    restTime = Mathf::MoveTowards(restTime, 0, dt);
    ShowBikeUI();
    BikeControl* control = bikeScript.get();
    // The view widens with speed: 60 degrees at rest, 75 at speed 150, and no more than 90 from
    // speed 300 on.
    if (auto* camera = GetComponent<engine::Camera>(); camera && control)
        camera->fieldOfView = Mathf::Clamp(control->speed / 10.0f + 60.0f, 60.0f, 90.0f);
    if (engine().hasInput() && engine().input().GetKeyDown(engine::KeyCode::C)) CameraSwitch();
    // The view.
    view(dt);
}

void BikeCamera::readKeys() {
    if (!engine().hasInput()) return;
    const engine::Input& input = engine().input();
    if (input.GetKeyDown(engine::KeyCode::G)) RestBike();
    if (input.GetKeyDown(engine::KeyCode::R)) engine().scenes().LoadScene(scene().buildIndex());
    if (input.GetKeyDown(engine::KeyCode::E)) PoliceLightSwitch();
}

void BikeCamera::view(float dt) {
    BikeControl* control = bikeScript.get();
    // During a crash the camera stays where it is and only turns, so the view does not follow the
    // motorbike while its rider is thrown off.
    if (control && control->crash) {
        if (BikerMan) transform().LookAt(BikerMan->position());
        return;
    }
    // Switch 0 means chasing; 1 and up select entry Switch - 1. A number beyond the list, possible
    // after changing to a motorbike with fewer views, falls through to the chase. An empty entry
    // leaves the camera still.
    if (Switch >= 1 && Switch <= static_cast<int>(cameraSwitchView.size())) {
        if (engine::Transform* fixed =
                cameraSwitchView[static_cast<std::size_t>(Switch - 1)].get()) {
            // The position is taken over at once while the rotation eases in: at 0.02 s a frame it
            // covers a tenth of the remaining turn.
            transform().setPosition(fixed->position());
            transform().setRotation(
                Quaternion::Lerp(transform().rotation(), fixed->rotation(), 5.0f * dt));
        }
        return;
    }
    chase(*target, dt);
}

void BikeCamera::chase(engine::Transform& followed, float dt) {
    // Only the heading is followed, so the motorbike's lean and pitch do not tilt the picture.
    // yVelocity carries the damping from frame to frame.
    const float yaw = Mathf::SmoothDampAngle(transform().eulerAngles().y, followed.eulerAngles().y,
                                             yVelocity, smooth, dt);
    transform().setEulerAngles({Angle, yaw, 0});
    // The rotation must be set first, because the backward direction is derived from it. With
    // Angle and yaw both 0 it is (0, 0, -1), putting the camera straight behind the look point.
    const Vector3 direction = transform().rotation() * Vector3(0, 0, -1);
    const Vector3 lookPoint = followed.position() + Vector3(0, height, 0);
    transform().setPosition(lookPoint + direction * AdjustLineOfSight(lookPoint, direction));
}

// Gives how far back the camera may sit: with distance 6 and an obstacle 2 units behind the look
// point it returns 2, which pulls the camera in front of the obstacle.
float BikeCamera::AdjustLineOfSight(Vector3 from, Vector3 direction) const {
    engine::RaycastHit hit;
    // Trigger volumes block nothing a player sees.
    if (engine::Physics::Raycast(scene(), from, direction, hit, distance, lineOfSightMask,
                                 engine::QueryTriggerInteraction::Ignore))
        return hit.distance;
    return distance;
}

// ---- Commands -------------------------------------------------------------------------------

void BikeCamera::CameraSwitch() {
    // With two views the sequence is 0, 1, 2, 0; with none it stays at 0.
    ++Switch;
    if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void BikeCamera::RestBike() {
    engine::Rigidbody* body = myRigidbody.get();
    BikeControl* control = bikeScript.get();
    // Ignored until the pause from the previous righting has run out. The launch speed below is
    // the square root of 2 * fall * hop: a fall of 20 and a hop of 0.4 would give 4 units per
    // second.
    if (restTime != 0 || !body || !control || !target) return;
    // A hop that rises just high enough for the wheels to come down under the motorbike,
    // whatever its mass: a fixed force would throw a light motorbike metres into the air.
    body->AddForce({0, std::sqrt(2.0f * control->airborneFall() * kRightingHop), 0},
                   engine::ForceMode::VelocityChange);
    // Keeps the heading and drops pitch and roll, which stands the motorbike upright.
    body->MoveRotation(Quaternion::Euler(0, target->eulerAngles().y, 0));
    restTime = kRightingPause;
}

void BikeCamera::PoliceLightSwitch() {
    if (!target) return;
    auto* lights = target->gameObject().GetComponent<PoliceLights>();
    if (!lights) return;
    // The on/off state is held by the camera and flips only when the target has lights.
    PLValue = PLValue == 0 ? 1 : 0;
    lights->activeLight = PLValue == 1;
}

void BikeCamera::describe(engine::Describe<BikeCamera>& d) {
    using C = BikeCamera;
    // clang-format off
    d.field("lastTarget", &C::lastTarget).field("target", &C::target)
        .field("BikerMan", &C::BikerMan).field("smooth", &C::smooth)
        .field("distance", &C::distance).field("height", &C::height).field("Angle", &C::Angle)
        .field("cameraSwitchView", &C::cameraSwitchView).field("BikeUI", &C::BikeUI)
        .field("lineOfSightMask", &C::lineOfSightMask).field("yVelocity", &C::yVelocity)
        .field("Switch", &C::Switch).field("gearst", &C::gearst)
        .field("thisAngle", &C::thisAngle).field("restTime", &C::restTime)
        .field("myRigidbody", &C::myRigidbody).field("bikeScript", &C::bikeScript)
        .field("PLValue", &C::PLValue);
    // RestBike, CameraSwitch and PoliceLightSwitch are also what the keys call, so both routes
    // pass the same checks.
    d.command("BikeAccelForward", &C::BikeAccelForward)
        .command("BikeAccelBack", &C::BikeAccelBack).command("BikeSteer", &C::BikeSteer)
        .command("BikeHandBrake", &C::BikeHandBrake).command("BikeShift", &C::BikeShift)
        .command("RestBike", &C::RestBike).command("CameraSwitch", &C::CameraSwitch)
        .command("PoliceLightSwitch", &C::PoliceLightSwitch);
    // clang-format on
}
