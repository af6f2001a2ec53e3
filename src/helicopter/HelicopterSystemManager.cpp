/*
 * Applies the helicopter's settings once, at start: the input scheme to the cockpit and cursor,
 * then the camera choice to the two cameras and the cockpit panel. Awake only publishes the
 * instance, through which other code, such as the gun's mouse handling, reads the current scheme.
 * Changing a field later does not by itself redo the cockpit or the cameras.
 */
#include "helicopter/HelicopterSystemManager.h"

#include "packages/flight/CockpitCanvas.h"
#include "platform/core/SceneReferences.h"
#include "platform/input/Input.h"

using engine::setActive;

namespace {

void placeCockpitPanel(engine::Vector2 anchoredPosition) {
    packages::CockpitCanvas* cockpit = packages::CockpitCanvas::Instance.get();
    if (!cockpit) return;
    if (engine::RectTransform* panel = cockpit->cockpitPanel.get())
        panel->setAnchoredPosition(anchoredPosition);
}

}  // namespace

void HelicopterSystemManager::Awake() {
    Instance = this;
}

void HelicopterSystemManager::Start() {
    applyInputScheme();
    applyCamera();
}

// Follows the current cameraType rather than which camera is switched on; null when the chosen
// camera is not set.
engine::Transform* HelicopterSystemManager::GetCamera() const {
    const auto& chosen = cameraType != CameraType::Interior_FPS ? cameraTPS : cameraFPS;
    engine::GameObject* camera = chosen.get();
    return camera ? &camera->transform() : nullptr;
}

void HelicopterSystemManager::applyInputScheme() {
    packages::CockpitCanvas* cockpit = packages::CockpitCanvas::Instance.get();
    // The cockpit reads which panels to show when it lays itself out.
    if (cockpit) {
        cockpit->showCockpit = ShowCockpit;
        cockpit->showRadar = ShowRadar;
    }
    // Mobile returns before the cursor is touched, so only the keyboard scheme hides and locks it.
    if (controllerType == ControllerType::Mobile) {
        if (cockpit) cockpit->ConfigureForMobile();
        return;
    }
    if (cockpit) cockpit->ConfigureForKeyboard();
    if (engine().hasInput()) {
        engine().input().cursorVisible = false;
        engine().input().cursorLockState = engine::CursorLockMode::Locked;
    }
}

void HelicopterSystemManager::applyCamera() {
    // Any value but Interior_FPS counts as chase, the same test as in GetCamera, so the two agree.
    const bool chase = cameraType != CameraType::Interior_FPS;
    setActive(cameraFPS, !chase);
    setActive(cameraTPS, chase);
    placeCockpitPanel(chase ? engine::Vector2(0, 150) : engine::Vector2(0, -50));
}

void HelicopterSystemManager::describe(engine::Describe<HelicopterSystemManager>& d) {
    d.field("controllerType", &HelicopterSystemManager::controllerType)
        .field("cameraType", &HelicopterSystemManager::cameraType)
        .field("gameType", &HelicopterSystemManager::gameType)
        .field("ShowCockpit", &HelicopterSystemManager::ShowCockpit)
        .field("ShowRadar", &HelicopterSystemManager::ShowRadar)
        .field("cameraFPS", &HelicopterSystemManager::cameraFPS)
        .field("cameraTPS", &HelicopterSystemManager::cameraTPS);
}

ENGINE_REGISTER_COMPONENT(HelicopterSystemManager);
