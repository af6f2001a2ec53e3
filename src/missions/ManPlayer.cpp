#include "missions/ManPlayer.h"

#include "bicycle/BicycleController.h"
#include "frontend/GunSelection.h"
#include "frontend/LevelSelection.h"
#include "frontend/Vehicalselection.h"
#include "level/GameManager.h"
#include "missions/CarData.h"
#include "missions/EquipItemPanel.h"
#include "missions/MissionSwitches.h"
#include "motorbike/BikeControl.h"
#include "packages/vehicle/CarController.h"
#include "packages/waypoints/WaypointPlayer.h"
#include "platform/ads/Adverts.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneReferences.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

using engine::GameObject;
using S = MissionSwitches;
using engine::enableOn;
using engine::entry;
using engine::setActive;

namespace {

// The level whose car entries start the police chase once the jeep point has armed it.
constexpr int kPoliceChaseLevel = 2;
constexpr float kAdvertWait = 2.0f;
// The car camera takes over a moment after the car is let go.
constexpr float kCameraHandoverWait = 0.01f;

}  // namespace

// ---- Play on foot --------------------------------------------------------------------------

void ManPlayer::Start() {
    // The gun shop's guns are the character's items by the same numbers.
    if (auto* panel = FindObjectOfType<EquipItemPanel>(true))
        panel->EquipItem(GunSelection::_index);
}

void ManPlayer::Update() {
    if (!engine().hasInput() || !engine().input().GetKeyDown(engine::KeyCode::E)) return;
    for (const engine::Ref<GameObject>* offered : {&drivebtn, &drivebtnbike, &drivebtnCycle}) {
        GameObject* button = offered->get();
        if (!button || !button->activeInHierarchy()) continue;
        if (auto* press = button->GetComponent<engine::Button>()) press->Click();
        return;
    }
}

// ---- Volumes -------------------------------------------------------------------------------

void ManPlayer::OnTriggerEnter(engine::Collider& other) {
    if (!manager) return;
    GameObject& volume = other.gameObject();
    if (volume.CompareTag("drive")) offerVehicle(volume);
    if (volume.CompareTag("House")) openHouse(volume);
    if (volume.CompareTag("drivehelicopter")) boardHelicopter();
}

void ManPlayer::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("drive")) return;
    // Whichever button was shown, even if another entry volume is still overlapped.
    setActive(drivebtn, false);
    setActive(drivebtnbike, false);
    setActive(drivebtnCycle, false);
}

void ManPlayer::offerVehicle(const GameObject& volume) {
    const CarData* data = volume.GetComponent<CarData>();
    if (!data) return;
    if (data->Vehicletype == "Car") {
        setActive(drivebtn, true);
        Vehicalselection::_index = data->vehicelindex;
    } else if (data->Vehicletype == "Bike") {
        setActive(drivebtnbike, true);
        manager->bikeindex = data->vehicelindex;
    } else if (data->Vehicletype == "Cycle") {
        setActive(drivebtnCycle, true);
        manager->cycleindex = data->vehicelindex;
    }
}

void ManPlayer::openHouse(GameObject& volume) {
    if (auto* animator = volume.GetComponentInParent<engine::Animator>())
        animator->setEnabled(true);
    S::play(entry(manager->allsounds, GameManager::Sound::house));
    volume.SetActive(false);
}

// Straight into the helicopter: no advert, no wait.
void ManPlayer::boardHelicopter() {
    GameManager& m = *manager;
    setActive(m.wolf, false);
    setActive(m.helicoptercontroller, true);
    setActive(entry(m.footsteps, 3), false);
    setActive(entry(m.extraob, 2), false);
    setActive(entry(m.extraob, 3), true);
    setActive(m.mancontroller, false);
    setActive(m.manCam, false);
    // The cockpit's radar takes the minimap's place; the minimap has no view of the sky.
    setActive(m.minimap, false);
}

// ---- Car -----------------------------------------------------------------------------------

void ManPlayer::drivecar() {
    if (!manager) return;
    // The dog goes at once for a car; for the two rides it stays until the advert is over.
    setActive(manager->wolf, false);
    setActive(adloadingpanel, true);
    StartCoroutine(carEntry());
}

engine::Sequence ManPlayer::carEntry() {
    co_await engine::wait(kAdvertWait);
    GameManager* m = manager.get();
    if (!m) co_return;
    engine().adverts().ShowInterstitial();
    setActive(adloadingpanel, false);
    if (LevelSelection::LevelNo == kPoliceChaseLevel && policon) startPoliceChase();
    setActive(drivebtn, false);
    m->minimapavtive = true;
    GameObject* car = S::selectedCar(*m);
    S::setKinematic(car, false);
    S::setChildActive(car, 0, false);  // the exit brings it back
    StartCoroutine(carCameraHandover(car));
}

void ManPlayer::startPoliceChase() {
    GameManager& m = *manager;
    m.minimapavtive = true;
    setActive(entry(m.extraob, 0), true);
    setActive(entry(m.extraob, 1), false);
    GameObject* destination = entry(m.destinationpoint, 2);
    setActive(destination, true);
    setActive(m.minimap, true);
    setActive(m.minimaproutes, true);
    S::setRouteDestination(m, destination);
    setActive(m.fillimagemain, true);
    setActive(entry(m.footsteps, 2), false);
}

engine::Sequence ManPlayer::carCameraHandover(engine::Ref<GameObject> car) {
    co_await engine::wait(kCameraHandoverWait);
    GameManager* m = manager.get();
    if (!m) co_return;
    setActive(m->vekcanvas, true);
    setActive(m->enginebtn, true);
    enableOn<engine::Camera>(m->vek_cam.get(), true);
    setActive(m->mainvek_cam, true);
    // This sequence runs on the character: the step goes on to its end after switching it off.
    leaveCharacter();
    enableOn<packages::CarController>(car.get(), true);
    S::enableOnMinimap(car.get(), true);
    pointHudAt(car.get(), m->garicam);
    if (GameObject* lights = FindNestedChildByName(car.get(), "Lights"))
        lights->SetActive(true);
    else
        engine().log().warning("Lights object not found in car hierarchy!");
    setActive(m->minimap, true);
    setActive(m->minimaproutes, true);
}

// ---- Motorbike and bicycle -----------------------------------------------------------------

void ManPlayer::drivebike() {
    if (!manager) return;
    setActive(adloadingpanel, true);
    StartCoroutine(bikeEntry(S::selectedBike(*manager)));
}

engine::Sequence ManPlayer::bikeEntry(engine::Ref<GameObject> bike) {
    co_await engine::wait(kAdvertWait);
    GameManager* m = manager.get();
    if (!m) co_return;
    finishEntryAdvert(drivebtnbike, bike.get());
    leaveCharacter();
    enableOn<BikeControl>(bike.get(), true);
    S::enableOnMinimap(bike.get(), true);
    pointHudAt(bike.get(), m->bikecam);
    // The motorbike's controls come on after the HUD has moved to it.
    setActive(m->bikecontroller, true);
    rideOff(bike.get());
}

void ManPlayer::drivecycle() {
    if (!manager) return;
    setActive(adloadingpanel, true);
    StartCoroutine(cycleEntry(S::selectedCycle(*manager)));
}

engine::Sequence ManPlayer::cycleEntry(engine::Ref<GameObject> cycle) {
    co_await engine::wait(kAdvertWait);
    GameManager* m = manager.get();
    if (!m) co_return;
    finishEntryAdvert(drivebtnCycle, cycle.get());
    leaveCharacter();
    // The bicycle's controls come on before its controller does.
    setActive(m->cyclecontroller, true);
    enableOn<BicycleController>(cycle.get(), true);
    S::enableOnMinimap(cycle.get(), true);
    pointHudAt(cycle.get(), m->cyclecam);
    rideOff(cycle.get());
}

// ---- Shared steps --------------------------------------------------------------------------

// The advert is shown and closed; the two-wheeler's drive button and its child 0 go away.
void ManPlayer::finishEntryAdvert(const engine::Ref<GameObject>& button, GameObject* vehicle) {
    GameManager& m = *manager;
    engine().adverts().ShowInterstitial();
    setActive(adloadingpanel, false);
    setActive(m.wolf, false);
    m.minimapavtive = true;
    setActive(button, false);
    S::setChildActive(vehicle, 0, false);
}

// The two-wheeler moves under physics, with the minimap shown.
void ManPlayer::rideOff(GameObject* vehicle) {
    GameManager& m = *manager;
    S::setKinematic(vehicle, false);
    setActive(m.minimap, true);
    setActive(m.minimaproutes, true);
}

void ManPlayer::leaveCharacter() {
    GameManager& m = *manager;
    setActive(m.mancontroller, false);
    setActive(m.manCam, false);
    S::enableOnMinimap(m.mancontroller.get(), false);
}

void ManPlayer::pointHudAt(GameObject* vehicle, const engine::Ref<engine::Camera>& camera) {
    GameManager& m = *manager;
    enableOn<packages::WaypointPlayer>(m.mancontroller.get(), false);
    enableOn<packages::WaypointPlayer>(vehicle, true);
    S::setHudCamera(m, camera);
}

GameObject* ManPlayer::FindNestedChildByName(GameObject* parent, std::string_view name) {
    if (!parent) return nullptr;
    if (parent->name == name) return parent;
    for (engine::Transform* child : parent->transform().children())
        if (GameObject* found = FindNestedChildByName(&child->gameObject(), name)) return found;
    return nullptr;
}

void ManPlayer::describe(engine::Describe<ManPlayer>& d) {
    d.field("drivebtn", &ManPlayer::drivebtn)
        .field("drivebtnbike", &ManPlayer::drivebtnbike)
        .field("drivebtnCycle", &ManPlayer::drivebtnCycle)
        .field("adloadingpanel", &ManPlayer::adloadingpanel)
        .field("manager", &ManPlayer::manager)
        .field("policon", &ManPlayer::policon)
        .command("drivecar", &ManPlayer::drivecar)
        .command("drivebike", &ManPlayer::drivebike)
        .command("drivecycle", &ManPlayer::drivecycle);
}

ENGINE_REGISTER_COMPONENT(ManPlayer);
