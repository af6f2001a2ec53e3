/*
 * Builds a full gameplay scene in code and gives tests the moves a player would make in it. The
 * constructor registers the scene's builder, and startLevel loads it, which creates the objects
 * and sets the manager pointer that other helpers use, so it must come first. After that, tests
 * drive a vehicle, walk the character into trigger volumes and count the adverts requested since
 * the start. The chosen level and car live in static fields shared by all tests, so they are reset
 * at both ends of a world's life.
 */
#include "support/gameplay/GameplayWorld.h"

#include <stdexcept>

#include "bicycle/BicycleController.h"
#include "frontend/LevelSelection.h"
#include "frontend/Vehicalselection.h"
#include "missions/CarData.h"
#include "motorbike/BikeControl.h"
#include "packages/minimap/MinimapCamera.h"
#include "packages/minimap/MinimapMarker.h"
#include "packages/minimap/MinimapRenderer.h"
#include "packages/minimap/MinimapRoute.h"
#include "packages/vehicle/CarController.h"
#include "packages/waypoints/WaypointPlayer.h"
#include "packages/waypoints/WaypointSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudio.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/SceneBuilder.h"

using engine::GameObject;
using engine::Vector3;

// Gives each level its own spot, so a position tells which index was used: index 2 is (102, 0, 5).
Vector3 manPositionAt(int index) {
    return Vector3(100.0f + index, 0, 5);
}
// Runs the other way along x, so a start position cannot be mistaken for a character position:
// index 2 is (-52, 1, 0).
Vector3 startPositionAt(int index) {
    return Vector3(-50.0f - index, 1, 0);
}

namespace {

// Adds the game's own kinds of object to the plain scene builder. The objects belong to the scene,
// so the builder itself can go once the scene is laid out.
class Builder : public testing_support::SceneBuilder {
public:
    using SceneBuilder::SceneBuilder;

    // Names run from prefix0 upwards. Entries stand in a row far from the vehicles, 10 apart, so
    // entry 3 is at x = -530 and nothing touches by accident. They are switched off unless asked
    // otherwise.
    GameManager::ObjectList list(const std::string& prefix, int count, bool active = false) {
        GameManager::ObjectList made;
        for (int i = 0; i < count; ++i) {
            GameObject& entry = object(prefix + std::to_string(i), active);
            entry.transform().setPosition(Vector3(-500.0f - 10.0f * i, 0, 500));
            made.emplace_back(&entry);
        }
        return made;
    }
    // Makes an active list, then replaces the row positions with those the function gives for each
    // index.
    GameManager::ObjectList placed(const std::string& prefix, int count, Vector3 (*at)(int)) {
        GameManager::ObjectList made = list(prefix, count, true);
        for (int i = 0; i < count; ++i) made[i]->transform().setPosition(at(i));
        return made;
    }

    engine::Camera* camera(const std::string& name) {
        return object(name).AddComponent<engine::Camera>();
    }

    // A source with a clip long enough for a test to see it playing.
    engine::AudioSource* sound(GameObject& on, bool loop = false) {
        auto* source = on.AddComponent<engine::AudioSource>();
        source->clip = {on.name, 5.0f, ""};
        // Silent until some code plays it, so a playing source is evidence that it was asked to.
        source->playOnAwake = false;
        source->loop = loop;
        return source;
    }
    engine::AudioSource* sound(const std::string& name, bool loop = false) {
        return sound(object(name), loop);
    }

    // Makes a parked vehicle that is ready to be entered but not driven: the controller and the
    // map and waypoint hooks are present but disabled. The index sets its place, 20 apart along x,
    // while typeIndex counts within its own kind.
    template <class Controller>
    GameObject& vehicle(const std::string& name, int index, const char* type, int typeIndex,
                        GameManager& manager) {
        GameObject& made = object(name);
        made.tag = "Player";
        made.transform().setPosition(Vector3(20.0f * index, 0, 0));
        disabled<Controller>(made);
        auto* body = made.AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, the body stays where it was put; drive() clears the
        // kinematic flag later.
        body->isKinematic = true;
        body->useGravity = false;
        made.AddComponent<engine::BoxCollider>()->size = Vector3(2, 1.5f, 4);
        sound(made, true);
        disabled<packages::MinimapCamera>(made);
        disabled<packages::MinimapMarker>(made);
        disabled<packages::WaypointPlayer>(made);
        made.AddComponent<Player>()->manager = &manager;

        // This must stay the first child, because drive() switches off child 0 to close the entry.
        GameObject& entry = object("DriveTrigger", true, &made);
        entry.tag = "drive";
        auto* volume = entry.AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        // Larger than the 2 x 1.5 x 4 body, so the character can be in the entry volume while
        // still outside the vehicle.
        volume->size = Vector3(4, 2, 6);
        auto* data = entry.AddComponent<CarData>();
        data->Vehicletype = type;
        data->vehicelindex = typeIndex;
        GameObject& parked = object("Parked", true, &made);
        object("CheckpointEffect", false, &made);
        object("CrashEffect", false, &made);
        object("Exitposition", true, &made).transform().setLocalPosition(Vector3(-2, 0, 0));
        // Built from the inside out: Body under Parked, then Lights under Body. Cars alone get it.
        // The type becomes a std::string because comparing two char pointers with == would compare
        // addresses.
        if (std::string(type) == "Car") object("Lights", false, &object("Body", true, &parked));
        return made;
    }

    // Makes the player on foot, switched off and 300 units from the vehicles until walkInto()
    // brings it into play. Its body is kinematic and weightless, so it moves only when something
    // sets its position.
    GameObject& character(GameManager& m) {
        GameObject& man = object("Character", false);
        man.tag = "Player";
        man.transform().setPosition(Vector3(0, 0, -300));
        auto* body = man.AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        man.AddComponent<engine::CapsuleCollider>();
        disabled<packages::MinimapCamera>(man);
        disabled<packages::MinimapMarker>(man);
        disabled<packages::WaypointPlayer>(man);
        auto& walker = *man.AddComponent<ManPlayer>();
        walker.manager = &m;
        walker.drivebtn = &object("DriveButton", false);
        walker.drivebtnbike = &object("DriveBikeButton", false);
        walker.drivebtnCycle = &object("DriveCycleButton", false);
        walker.adloadingpanel = &object("EntryAdPanel", false);
        return man;
    }
};

// Lays out the scene and wires every object into the manager's fields. The active flags are the
// state a level starts from, so changing one here changes what tests see before any game code has
// run.
GameManager& buildScene(engine::Scene& scene) {
    Builder b(scene);
    b.object("RenderSettings").AddComponent<engine::RenderSettings>()->fog = true;
    GameManager& m = *b.object("GameManager").AddComponent<GameManager>();
    m.levels = b.list("Level", 5);
    m.startpos = b.placed("StartPos", 5, startPositionAt);
    // The order is fixed: 0 to 4 are cars, 5 and 6 motorbikes, 7 and 8 bicycles. The template
    // choice below, the allbikes and allcycles lists and drive() all depend on these ranges.
    const char* kinds[] = {"Car", "Car", "Car", "Car", "Car", "Bike", "Bike", "Cycle", "Cycle"};
    for (int i = 0; i < GameplayWorld::kVehicles; ++i) {
        const std::string name = std::string(kinds[i]) + std::to_string(i);
        // The index within the kind is found by subtracting the range's start, so vehicle 6 is
        // bike 1 and vehicle 8 is cycle 1.
        GameObject* made = i < 5   ? &b.vehicle<packages::CarController>(name, i, "Car", i, m)
                           : i < 7 ? &b.vehicle<BikeControl>(name, i, "Bike", i - 5, m)
                                   : &b.vehicle<BicycleController>(name, i, "Cycle", i - 7, m);
        m.Players.emplace_back(made);
    }
    // These point to the same objects as Players, not to copies.
    m.allbikes = {m.Players[5], m.Players[6]};
    m.allcycles = {m.Players[7], m.Players[8]};
    m.Level_cams = b.list("IntroCam", 5);
    m.extraob = b.list("Extra", 5);
    m.destinationpoint = b.list("Destination", 5, true);
    m.checkpoints = b.list("Checkpoint", 1);
    m.manpositions = b.placed("ManPosition", 5, manPositionAt);
    m.manshootposition = b.list("ShootPosition", 4, true);
    m.enemies = b.list("Enemies", 3);
    m.footsteps = b.list("Footsteps", 4);
    m.finalscene = b.list("FinalScene", 5);
    // The manager keeps transforms here, not objects, so the list is converted entry by entry.
    for (const auto& marker : b.list("Target", 5, true))
        m.Target.emplace_back(&marker->transform());

    m.ui = &b.object("CarControls", false);
    m.vek_cam = &b.object("CarFollowCamera");
    // The object is on but its camera component is off, unlike the rig below, where the whole
    // object is off.
    m.vek_cam->AddComponent<engine::Camera>()->setEnabled(false);
    m.completepanel = &b.object("CompletePanel", false);
    m.pause_p = &b.object("PausePanel", false);
    m.fail_p = &b.object("FailPanel", false);
    m.addloadingpannel = &b.object("LoadingPanel", false);
    GameObject& rig = b.object("CarCameraRig", false);
    // The camera sits two levels down, under Arm and then the rig, so code looking for it has to
    // search deeper than direct children.
    b.object("Lens", true, &b.object("Arm", true, &rig)).AddComponent<engine::Camera>();
    m.mainvek_cam = &rig;
    m.enginebtn = &b.object("EngineButton", false);
    m.directionlight = &b.object("Sun");
    m.directionlight->AddComponent<engine::Light>()->type = engine::LightType::Directional;

    m.mancontroller = &b.character(m);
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
    m.exitcarbtns = &b.object("ExitButtons", true);
    m.vekeventlistener = &b.object("DashboardInput", false);
    m.helicoptercontroller = &b.object("HelicopterControls", false);
    m.forwardspeedbtn = &b.object("FastForwardButton", false);
    m.normalspeedbtn = &b.object("NormalSpeedButton", false);
    m.pause_pbike = &b.object("PausePanelMotorbike", false);
    m.pause_pcycle = &b.object("PausePanelBicycle", false);
    m.wolf = &b.object("Dog", true);
    m.hudnavigation = &b.object("HudWaypoints");
    m.hudnavigation->AddComponent<packages::WaypointSystem>();
    m.victoryimg = &b.object("VictoryPicture", false);
    m.adloadingpanelnew = &b.object("HandoverAdPanel", false);
    m.bikecam = b.camera("MotorbikeHudCamera");
    m.cyclecam = b.camera("BicycleHudCamera");
    m.admihudcam = b.camera("CharacterHudCamera");
    m.garicam = b.camera("CarHudCamera");
    m.fillimage = b.object("DamageFill").AddComponent<engine::Image>();
    m.levelcoins = b.object("RewardText").AddComponent<engine::Text>();
    m.totalcoins = b.object("BalanceText").AddComponent<engine::Text>();
    for (int i = 0; i < 7; ++i) m.allsounds.emplace_back(b.sound("Sound" + std::to_string(i)));
    m.cyclesound = b.sound("BicycleSound", true);
    return m;
}

}  // namespace

GameplayWorld::GameplayWorld()
    : device(&world.device()), adverts(&world.adverts()), store(&world.store()) {
    engine::SilentAudio::install(world.engine());
    // Runs at each load of the scene, so manager_ then refers to the new scene's manager;
    // references taken before a reload should not be kept.
    world.addScene("Gameplay", [this](engine::Scene& scene) { manager_ = &buildScene(scene); });
    // Empty scenes, registered so that game code can load them by name.
    for (const char* name : {"Mainmenu", "Profile", "Level", "LevelSnow"}) world.addScene(name);
    // Static values outlive a world, so a level or car chosen by an earlier test would otherwise
    // still be set.
    LevelSelection::LevelNo = 0;
    Vehicalselection::_index = 0;
}

GameplayWorld::~GameplayWorld() {
    LevelSelection::LevelNo = 0;
    Vehicalselection::_index = 0;
}

// The level and memory size are set before loading, so code that runs as the scene starts already
// sees them. The frame at the end gives the scene its first update before the test goes on.
void GameplayWorld::startLevel(int level, int memoryMB) {
    LevelSelection::LevelNo = level;
    device->setMemoryMB(memoryMB);
    // Taken before the load, so adverts requested while the scene starts are included in
    // countAdverts().
    advertsBeforeStart_ = adverts->requests().size();
    world.engine().scenes().loadImmediately("Gameplay");
    world.frame();
}

// Puts a vehicle into its driven state directly, without the walk and the button. It enables the
// controller for the kind and records the choice where that kind keeps it: vehicle 6 sets
// bikeindex to 1, vehicle 8 sets cycleindex to 1, and a car sets the static _index.
GameObject& GameplayWorld::drive(int index) {
    GameObject& ride = vehicle(index);
    if (index == 5 || index == 6) {
        ride.GetComponent<BikeControl>()->setEnabled(true);
        manager().bikeindex = index - 5;
    } else if (index == 7 || index == 8) {
        ride.GetComponent<BicycleController>()->setEnabled(true);
        manager().cycleindex = index - 7;
    } else {
        ride.GetComponent<packages::CarController>()->setEnabled(true);
        Vehicalselection::_index = index;
    }
    ride.GetComponent<engine::Rigidbody>()->isKinematic = false;
    // Child 0 is the DriveTrigger made by vehicle(); a driven vehicle should not offer to be
    // entered.
    ride.transform().GetChild(0)->gameObject().SetActive(false);
    world.frame();  // the level controller notices which vehicle is driven
    return ride;
}

// Makes a trigger box with the given tag, to be entered later with moveInto(). The counter gives
// it a unique name and place: number 2 stands at x = 1100. Being 50 apart and 4 wide, the boxes do
// not overlap. The position is a world one, even under a parent.
GameObject& GameplayWorld::volume(const std::string& tag, GameObject* parent) {
    GameObject& made = world.scene().CreateGameObject(tag + "Volume" + std::to_string(nextVolume_),
                                                      parent ? &parent->transform() : nullptr);
    made.tag = tag;
    made.transform().setPosition(Vector3(1000.0f + 50.0f * nextVolume_, 0, 1000));
    ++nextVolume_;
    auto* box = made.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(4, 4, 4);
    return made;
}

// Jumps straight to the target and then runs frames, since the physics has to step before an
// overlap is noticed.
void GameplayWorld::moveInto(GameObject& mover, const GameObject& target) {
    mover.transform().setPosition(target.transform().position());
    world.advance(0.05f);  // at least two physics steps
}

void GameplayWorld::walkInto(const GameObject& target) {
    // The scene starts with the character switched off, so it is activated before it is moved.
    character().SetActive(true);
    moveInto(character(), target);
}

// Takes the mover to a far empty corner and runs the same 0.05 s, so that leaving a volume is
// noticed too.
void GameplayWorld::moveAway(GameObject& mover) {
    mover.transform().setPosition(Vector3(-2000, 0, -2000));
    world.advance(0.05f);
}

// A missing name throws with that name in the message, so callers can use the reference without a
// null check.
GameObject& GameplayWorld::find(const std::string& name) {
    GameObject* found = world.scene().Find(name);
    if (!found) throw std::runtime_error("no object \"" + name + "\" in the scene");
    return *found;
}

// Counts one kind of request from the mark set by the latest startLevel(). If 3 requests came
// before it, counting begins at entry 3 and those are left out.
int GameplayWorld::countAdverts(engine::AdvertKind kind) {
    int count = 0;
    const auto& requests = adverts->requests();
    for (std::size_t i = advertsBeforeStart_; i < requests.size(); ++i)
        if (requests[i].kind == kind) ++count;
    return count;
}

float GameplayWorld::listenerVolume() {
    return world.engine().audio().listenerVolume();
}
