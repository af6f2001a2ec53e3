/*
 * Builds a world on the scene files in the source tree and plays the gameplay scene through
 * buttons, trigger volumes and input. startLevel has to come first, since it loads the scene and
 * sets manager_, through which the character, the intro and boarding are reached. playIntro then
 * brings the character on foot, which is where board starts from. tap and finger run a frame
 * before they return, while hold only sets the axis and leaves the stepping to the caller.
 */
#include "ShippedCity.h"

#include <filesystem>
#include <limits>
#include <stdexcept>

#include "app/UiActions.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/Vehicalselection.h"
#include "missions/CarData.h"
#include "missions/ManPlayer.h"
#include "packages/vehicle/MobileControls.h"
#include "platform/audio/SilentAudio.h"
#include "platform/content/SceneFiles.h"
#include "platform/ui/RectTransform.h"

using engine::GameObject;

namespace {

const std::filesystem::path kScenes =
    std::filesystem::path(CITYGAME_SOURCE_DIR) / "content" / "scenes";

// Longer than the longest intro shot of any level.
constexpr float kLongestIntro = 110;

}  // namespace

ShippedCity::ShippedCity() {
    engine::SilentAudio::install(world.engine());
    // Registered up front so that startLevel can load "Gameplay" by name.
    engine::registerSceneList(world.engine().scenes(), kScenes);
}

ShippedCity::~ShippedCity() {
    // These are statics that outlive the fixture: without the reset, a level picked by one test
    // would carry over into the next one in the same process.
    LevelSelection::LevelNo = 0;
    Vehicalselection::_index = 0;
    GunSelection::_index = 0;
    packages::MobileControls::scheme = packages::MobileControlScheme::TouchScreen;
}

GameManager& ShippedCity::startLevel(int level, int memoryMB) {
    // The level and the memory size go in before the load, so that the scene finds them already
    // set when it starts up.
    LevelSelection::LevelNo = level;
    world.device().setMemoryMB(memoryMB);
    world.engine().scenes().loadImmediately("Gameplay");
    world.frame();
    manager_ = world.scene().FindObjectOfType<GameManager>(true);
    if (!manager_) throw std::runtime_error("the gameplay scene has no GameManager");
    return *manager_;
}

void ShippedCity::playIntro() {
    // Nothing waits on the player during the shot: longer frames get there sooner.
    constexpr float kIntroFrame = 1.0f / 20;
    // Looks twice a simulated second, so the hand-over may be noticed up to half a second late.
    // The limit keeps an intro that never ends from hanging the test.
    for (float waited = 0; !character().activeInHierarchy() && waited < kLongestIntro;
         waited += 0.5f)
        world.advance(0.5f, kIntroFrame);
    ASSERT_TRUE(character().activeInHierarchy()) << "the intro never handed over to foot";
}

void ShippedCity::board(GameObject& vehicle) {
    ASSERT_TRUE(character().activeInHierarchy()) << "boarding starts on foot";
    // The vehicle's child 0 must be its drive volume. The CarData on it picks the button to
    // expect: "Bike" and "Cycle" have their own, and any other type falls through to drivebtn.
    const GameObject& volume = vehicle.transform().GetChild(0)->gameObject();
    const auto* data = volume.GetComponent<CarData>();
    ASSERT_TRUE(data) << vehicle.name << " has no drive volume";
    const auto& man = *character().GetComponent<ManPlayer>();
    const engine::Ref<GameObject>& button = data->Vehicletype == "Bike"    ? man.drivebtnbike
                                            : data->Vehicletype == "Cycle" ? man.drivebtnCycle
                                                                           : man.drivebtn;
    // Putting the character inside the volume stands in for walking there; the tenth of a second
    // after it gives the trigger time to offer the button before it is tapped.
    character().transform().setPosition(volume.transform().position());
    world.advance(0.1f);
    ASSERT_TRUE(button && button->activeInHierarchy()) << "no drive button offered";
    tap(button->path());
    world.advance(2.5f);
    ASSERT_FALSE(character().activeInHierarchy()) << "the character is still on foot";
}

void ShippedCity::tap(std::string_view button) {
    const std::string problem = app::UiActions::click(world.scene(), button);
    ASSERT_EQ(problem, "") << "tapping " << button;
    world.frame();
}

void ShippedCity::finger(const GameObject& element, bool down) {
    // The position is worked out anew on each call, so an element that has moved since the press
    // is released at its new place. Press and release share touch id 1, which makes them one
    // touch.
    const engine::Vector2 at =
        engine::RectTransform::screenRectOf(element, world.input().screenSize()).center();
    if (down)
        world.input().touchDown(1, at.x, at.y);
    else
        world.input().touchUp(1, at.x, at.y);
    world.frame();
}

void ShippedCity::hold(std::string_view axis, float value) {
    if (value == 0)
        world.input().clearAxisOverride(axis);
    else
        world.input().setAxisOverride(axis, value);
}

GameObject& ShippedCity::find(const std::string& path) {
    GameObject* found = world.scene().Find(path);
    if (!found) throw std::runtime_error("no object \"" + path + "\" in the gameplay scene");
    return *found;
}

float ShippedCity::cameraDistanceTo(const GameObject& object) {
    const engine::Camera* camera = screenCamera();
    // Infinity makes a check for a near camera fail when nothing draws the screen, where 0 would
    // let it pass.
    if (!camera) return std::numeric_limits<float>::infinity();
    return engine::Vector3::Distance(camera->transform().position(), object.transform().position());
}
