/*
 * Builds the placeholder scene that the level tests run in and fills the fields of its
 * GameManager. Small helpers create cameras, sound sources, numbered object lists and complete
 * vehicles, and build() joins them into one scene. Most panels and controls start inactive, so a
 * test can tell when level code switches them on. The returned layout holds plain pointers into
 * the scene and is valid only as long as that scene's objects are.
 */
#include "GameplayLayout.h"

#include <string>

#include "bicycle/BicycleController.h"
#include "motorbike/BikeControl.h"
#include "packages/minimap/MinimapCamera.h"
#include "packages/minimap/MinimapMarker.h"
#include "packages/minimap/MinimapRenderer.h"
#include "packages/minimap/MinimapRoute.h"
#include "packages/vehicle/CarController.h"
#include "packages/waypoints/WaypointPlayer.h"
#include "packages/waypoints/WaypointSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/SceneBuilder.h"

using engine::GameObject;
using engine::Vector3;

// The two marker rows never overlap: these run from x = 100 upwards and the start positions from x
// = -50 downwards. Index 3 gives (103, 0, 5) here and (-53, 1, 0) there, so a position identifies
// both the row and the index.
Vector3 manPositionAt(int index) {
    return Vector3(100.0f + index, 0, 5);
}
Vector3 startPositionAt(int index) {
    return Vector3(-50.0f - index, 1, 0);
}

namespace {

engine::Camera* cameraOn(GameObject& object) {
    return object.AddComponent<engine::Camera>();
}

// A source with a clip long enough for a test to see it playing.
engine::AudioSource* soundOn(GameObject& object, bool loop = false) {
    auto* source = object.AddComponent<engine::AudioSource>();
    source->clip = {object.name, 5.0f, ""};
    // Nothing may sound by itself, so a source found playing was started by the code under test.
    source->playOnAwake = false;
    source->loop = loop;
    return source;
}

class Builder : public testing_support::SceneBuilder {
public:
    using SceneBuilder::SceneBuilder;

    // The number in an object's name equals its index in the list, so list("Level", 5) gives
    // Level0 to Level4. Objects are inactive unless the caller asks otherwise.
    GameManager::ObjectList list(const std::string& prefix, int count, bool active = false) {
        GameManager::ObjectList made;
        for (int i = 0; i < count; ++i)
            made.emplace_back(&object(prefix + std::to_string(i), active));
        return made;
    }

    // A player object with the package hooks switched off, as it sits while the player walks.
    template <class Controller>
    GameObject& vehicle(const std::string& name) {
        GameObject& made = object(name);
        disabled<Controller>(made);
        // A kinematic body is not moved by gravity or collisions, so a parked vehicle stays where
        // it was put.
        made.AddComponent<engine::Rigidbody>()->isKinematic = true;
        soundOn(made, true);
        disabled<packages::MinimapCamera>(made);
        disabled<packages::MinimapMarker>(made);
        disabled<packages::WaypointPlayer>(made);
        // All hidden, so that a test sees which ones an exit brings back.
        for (const char* child : {"Body", "Lights", "CheckpointEffect", "CrashEffect"})
            object(child, false, &made);
        // Two units to the vehicle's side in local space, so the exit point moves and turns with
        // the vehicle. Unlike the four children before it, it is active.
        object("Exitposition", true, &made).transform().setLocalPosition(Vector3(2, 0, 0));
        return made;
    }
};

}  // namespace

GameplayLayout GameplayLayout::build(engine::Scene& scene) {
    Builder b(scene);
    GameplayLayout layout;
    GameObject& settings = b.object("RenderSettings");
    settings.AddComponent<engine::RenderSettings>()->fog = true;

    GameManager& m = *b.object("GameManager").AddComponent<GameManager>();
    layout.manager = &m;
    m.levels = b.list("Level", 5);
    m.startpos = b.list("StartPos", 5, true);
    // Moves each marker to its own place, since markers left at one spot could not be told apart.
    for (int i = 0; i < 5; ++i) m.startpos[i]->transform().setPosition(startPositionAt(i));
    // The order of these three loops fixes the player indices: cars take 0 to 4, motorbikes 5 and
    // 6, bicycles 7 and 8. The two lists after them pick vehicles by those numbers, so adding a
    // car here means changing them, and kVehicles, as well.
    for (int i = 0; i < 5; ++i)
        m.Players.emplace_back(&b.vehicle<packages::CarController>("Car" + std::to_string(i)));
    for (int i = 0; i < 2; ++i)
        m.Players.emplace_back(&b.vehicle<BikeControl>("Motorbike" + std::to_string(i)));
    for (int i = 0; i < 2; ++i)
        m.Players.emplace_back(&b.vehicle<BicycleController>("Bicycle" + std::to_string(i)));
    m.allbikes = {m.Players[5], m.Players[6]};
    m.allcycles = {m.Players[7], m.Players[8]};
    m.Level_cams = b.list("IntroCam", 5);
    m.extraob = b.list("Extra", 5);
    m.destinationpoint = b.list("Destination", 5, true);
    m.checkpoints = b.list("Checkpoint", 1);
    m.manpositions = b.list("ManPosition", 5, true);
    for (int i = 0; i < 5; ++i) m.manpositions[i]->transform().setPosition(manPositionAt(i));
    m.manshootposition = b.list("ShootPosition", 4, true);
    m.enemies = b.list("Enemies", 3);
    m.footsteps = b.list("Footsteps", 4);
    m.finalscene = b.list("FinalScene", 5);

    m.ui = &b.object("CarControls", false);
    m.vek_cam = &b.object("CarCamera");
    cameraOn(*m.vek_cam);
    m.completepanel = &b.object("CompletePanel", false);
    m.pause_p = &b.object("PausePanel", false);
    m.fail_p = &b.object("FailPanel", false);
    m.addloadingpannel = &b.object("LoadingPanel", false);
    // The camera sits two levels below the rig, under Arm. Code that needs it has to search the
    // descendants, whereas vek_cam carries its camera directly.
    GameObject& rig = b.object("CarCameraRig", false);
    GameObject& arm = b.object("Arm", true, &rig);
    cameraOn(b.object("Lens", true, &arm));
    m.mainvek_cam = &rig;
    m.enginebtn = &b.object("EngineButton", false);
    m.directionlight = &b.object("Sun");
    m.directionlight->AddComponent<engine::Light>()->type = engine::LightType::Directional;

    // The character carries the same three package components as a vehicle, also disabled, so a
    // test can see which of them the tracking moves to when the player changes between walking and
    // driving.
    GameObject& character = b.object("Character", false);
    b.disabled<packages::MinimapCamera>(character);
    b.disabled<packages::MinimapMarker>(character);
    b.disabled<packages::WaypointPlayer>(character);
    // The manager and the layout refer to the same object, so tests can reach the character
    // without going through the manager.
    m.mancontroller = &character;
    layout.character = &character;
    m.manbanda = &b.object("CharacterExtras", false);
    m.vekcanvas = &b.object("Dashboard", false);
    m.manCam = &b.object("CharacterCamera", false);
    m.bikecontroller = &b.object("MotorbikeControls", false);
    m.cyclecontroller = &b.object("BicycleControls", false);
    m.traffic = &b.object("Traffic", false);
    m.minimap = &b.object("Minimap", false);
    m.minimaprender = &b.object("MinimapRenderer");
    m.minimaprender->AddComponent<packages::MinimapRenderer>();
    m.minimaproutes = &b.object("MinimapRoute");
    m.minimaproutes->AddComponent<packages::MinimapRoute>();
    m.fillimagemain = &b.object("DamageBar", false);
    m.exitcarbtns = &b.object("ExitButtons", false);
    m.vekeventlistener = &b.object("DashboardInput", false);
    m.helicoptercontroller = &b.object("HelicopterControls", false);
    m.forwardspeedbtn = &b.object("FastForwardButton", false);
    m.normalspeedbtn = &b.object("NormalSpeedButton", false);
    m.pause_pbike = &b.object("PausePanelMotorbike", false);
    m.pause_pcycle = &b.object("PausePanelBicycle", false);
    m.wolf = &b.object("Dog", false);
    // This object and the two minimap ones above hold the package components that level code talks
    // to, so they need real components and not just a name.
    m.hudnavigation = &b.object("HudWaypoints");
    m.hudnavigation->AddComponent<packages::WaypointSystem>();
    m.victoryimg = &b.object("VictoryPicture", false);
    m.adloadingpanelnew = &b.object("AdLoadingPanel", false);
    m.bikecam = cameraOn(b.object("MotorbikeHudCamera"));
    m.cyclecam = cameraOn(b.object("BicycleHudCamera"));
    m.admihudcam = cameraOn(b.object("CharacterHudCamera"));
    m.garicam = cameraOn(b.object("CarHudCamera"));
    m.fillimage = b.object("DamageFill").AddComponent<engine::Image>();
    m.levelcoins = b.object("RewardText").AddComponent<engine::Text>();
    m.totalcoins = b.object("BalanceText").AddComponent<engine::Text>();
    // These seven play once, while the bicycle sound after them loops and goes on until it is
    // stopped.
    for (int i = 0; i < 7; ++i)
        m.allsounds.emplace_back(soundOn(b.object("Sound" + std::to_string(i))));
    m.cyclesound = soundOn(b.object("BicycleSound"), true);
    return layout;
}
