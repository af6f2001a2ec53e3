#include "bicycle/BicycleCamera.h"

#include "bicycle/BicycleController.h"
#include "bicycle/PerfectMouseLook.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr const char* kFollowName = "Follow";
constexpr float kSearchDelay = 0.05f;
constexpr float kDistanceSmoothTime = 0.1f;

}  // namespace

void BicycleCamera::OnEnable() {
    search_ = StartCoroutine(littleDelay());
}

// The search is stopped too: a camera switched off during its short wait must not attach.
// The stunt lowering is given back so that enabling again does not sink the camera further.
void BicycleCamera::OnDisable() {
    StopCoroutine(search_);
    perfectMouseLook = nullptr;
    if (target && target->gameObject().name == kFollowName) scene().Destroy(target->gameObject());
    target = nullptr;
    height += stuntLowering_;
    lookAtHeight += stuntLowering_;
    stuntLowering_ = 0;
}

engine::Sequence BicycleCamera::littleDelay() {
    // Give the bicycles a moment to switch on.
    co_await engine::wait(kSearchDelay);
    // The mouse look, if the camera has one.
    perfectMouseLook = GetComponent<PerfectMouseLook>();
    // The bicycle being ridden.
    BicycleController* ridden = BicycleController::ridden(scene());
    if (!ridden) {
        engine().log().warning("No active BicycleController found!");
        co_return;
    }
    // Its frame, or a point at the frame box's centre.
    if (stuntCamera)
        followStuntPoint(ridden->transform());
    else
        target = &ridden->transform();
}

// The box centre's local coordinates are added as a world offset, as the stunt set-up has
// always placed the point.
void BicycleCamera::followStuntPoint(engine::Transform& frame) {
    const auto* box = frame.gameObject().GetComponent<engine::BoxCollider>();
    const Vector3 center = box ? box->center : Vector3::zero();
    engine::GameObject& follow = scene().CreateGameObject(kFollowName, &frame);
    follow.transform().setPosition(frame.position() + center);
    target = &follow.transform();
    height -= center.y;
    lookAtHeight -= center.y;
    stuntLowering_ += center.y;
}

void BicycleCamera::Update() {
    if (!dragPanel) return;
    const engine::Input& input = engine().input();
    const engine::Vector2 pointer = input.mousePosition();
    if (input.GetMouseButtonDown(0) &&
        engine::RectTransform::screenRectOf(dragPanel->gameObject(), input.screenSize())
            .Contains(pointer)) {
        isDragging = true;
        lastMousePos = pointer;
    } else if (input.GetMouseButtonUp(0)) {
        isDragging = false;
    } else if (isDragging && target) {
        const float angle = (pointer.x - lastMousePos.x) * dragSpeed * engine().time().deltaTime();
        transform().RotateAround(target->position(), Vector3::up(), angle);
        lastMousePos = pointer;
    }
}

void BicycleCamera::LateUpdate() {
    if (!target) return;
    const float dt = engine().time().deltaTime();
    engine::Transform& self = transform();
    const Vector3 targetPosition = target->position();
    // Where the camera should be and where it is.
    wantedHeight = targetPosition.y + height;
    currentHeight = self.position().y;
    wantedRotationAngle = target->eulerAngles().y;
    currentRotationAngle = self.eulerAngles().y;
    // The heading follows only while nobody turns the view.
    if (perfectMouseLook && !perfectMouseLook->movement && !isDragging)
        currentRotationAngle = Mathf::SmoothDampAngle(currentRotationAngle, wantedRotationAngle,
                                                      yVelocity, rotationSnapTime, dt);
    // The height eases by the fixed step, whatever the frame rate.
    currentHeight =
        Mathf::Lerp(currentHeight, wantedHeight, heightDamping * engine().time().fixedDeltaTime());
    // Above the target, then back along the heading.
    wantedPosition = {targetPosition.x, currentHeight, targetPosition.z};
    usedDistance =
        Mathf::SmoothDampAngle(usedDistance, distance, zVelocity, kDistanceSmoothTime, dt);
    wantedPosition += Quaternion::Euler(0, currentRotationAngle, 0) * Vector3(0, 0, -usedDistance);
    // Placed, turned to the look point, and the look point raised from now on.
    self.setPosition(wantedPosition);
    self.LookAt(targetPosition + lookAtVector);
    lookAtVector = {0, lookAtHeight, 0};
}

void BicycleCamera::describe(engine::Describe<BicycleCamera>& d) {
    using C = BicycleCamera;
    d.field("target", &C::target)
        .field("stuntCamera", &C::stuntCamera)
        .field("distance", &C::distance)
        .field("height", &C::height)
        .field("heightDamping", &C::heightDamping)
        .field("lookAtHeight", &C::lookAtHeight)
        .field("rotationSnapTime", &C::rotationSnapTime)
        .field("dragSpeed", &C::dragSpeed)
        .field("lookAtVector", &C::lookAtVector)
        .field("usedDistance", &C::usedDistance)
        .field("wantedRotationAngle", &C::wantedRotationAngle)
        .field("wantedHeight", &C::wantedHeight)
        .field("currentRotationAngle", &C::currentRotationAngle)
        .field("currentHeight", &C::currentHeight)
        .field("wantedPosition", &C::wantedPosition)
        .field("yVelocity", &C::yVelocity)
        .field("zVelocity", &C::zVelocity)
        .field("perfectMouseLook", &C::perfectMouseLook)
        .field("isDragging", &C::isDragging)
        .field("lastMousePos", &C::lastMousePos)
        .field("dragPanel", &C::dragPanel);
}

ENGINE_REGISTER_COMPONENT(BicycleCamera);
