#include "missions/Player.h"

#include <iterator>

#include "frontend/LevelSelection.h"
#include "level/GameManager.h"
#include "missions/ManPlayer.h"
#include "missions/MissionSwitches.h"
#include "packages/traffic/WaypointWalker.h"
#include "packages/vehicle/CarController.h"
#include "packages/waypoints/WaypointPlayer.h"
#include "platform/ads/Adverts.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneReferences.h"
#include "platform/device/Device.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

using engine::GameObject;
using engine::Vector3;
using S = MissionSwitches;
using engine::componentOn;
using engine::enableOn;
using engine::entry;
using engine::setActive;

namespace {

// Children of every player object, by position.
constexpr int kCheckpointEffect = 2;
constexpr int kCrashEffect = 3;

// Body drag that brings the vehicle to a halt, and the one that lets it roll freely again.
constexpr float kStopDrag = 10;
constexpr float kHandoverDrag = 20;
constexpr float kRollingDrag = 0.01f;

constexpr int kVictoryLevel = 3;
// The shot of the car rolling to a mission's start point, in Level_cams (the level intros use
// the others).
constexpr int kMissionIntroCamera = 3;
// How each level's "Finish" volume hands over to the character: where it comes up (in
// manshootposition; levels 2 and 3 leave it where it was last left) and whether the vehicle
// drops off the HUD first.
struct FinishHandover {
    int shootPosition;
    bool vehicleLeavesHud;
};
constexpr FinishHandover kFinishHandovers[] = {
    {0, false}, {1, false}, {-1, false}, {-1, false}, {3, true},
};
constexpr int kJeepPointShootPosition = 2;
constexpr float kFlightGravity = 2;  // units/s², lighter than the physics engine's
constexpr float kKilometresPerHour = 3.6f;

}  // namespace

// ---- Volumes -------------------------------------------------------------------------------

void Player::OnTriggerEnter(engine::Collider& other) {
    if (!manager) return;
    GameObject& volume = other.gameObject();
    const std::string& tag = volume.tag;
    if (tag == "complete3") {
        completeBehindFinalScene(volume);
    } else if (tag == "complete") {
        complete(volume);
    } else if (tag == "CheckPoint") {
        checkpoint(volume);
    } else if (tag == "policeoff") {
        setActive(entry(manager->extraob, 0), false);
    } else if (tag == "missionstart") {
        missionStart(volume);
    } else if (tag == "Finish") {
        shootMission(volume);
    } else if (tag == "jeeppoint") {
        jeepPoint(volume);
    } else if (tag == "fail") {
        manager->fail();
    } else if (tag == "man") {
        StartCoroutine(knock(&volume));
    }
}

GameManager::Ride Player::ride() const {
    return GameManager::rideAt(manager->playercar);
}

// A car's controls come with its chase camera; a motorbike or bicycle has only its buttons.
void Player::showRideControls(bool on) {
    GameManager& m = *manager;
    switch (ride()) {
        case GameManager::Ride::Bicycle:
            setActive(m.cyclecontroller, on);
            break;
        case GameManager::Ride::Motorbike:
            setActive(m.bikecontroller, on);
            break;
        case GameManager::Ride::Car:
            setActive(m.ui, on);
            setActive(m.mainvek_cam, on);
            break;
    }
}

void Player::completeBehindFinalScene(GameObject& volume) {
    S::stop(manager->cyclesound.get());
    setActive(manager->fillimagemain, false);
    stopVehicle(volume);
    showFinalScene(2);
    manager->Invoke("complete", 8);
}

void Player::complete(GameObject& volume) {
    S::stop(manager->cyclesound.get());
    stopVehicle(volume);
    if (LevelSelection::LevelNo == kVictoryLevel) {
        showFinalScene(3);
        setActive(manager->victoryimg, true);
        manager->Invoke("complete", 5);
    } else {
        // A motorbike or bicycle rider is left looking through the main car camera.
        manager->Invoke("complete", 3);
    }
}

void Player::stopVehicle(GameObject& volume) {
    GameManager& m = *manager;
    S::setDrag(&gameObject(), kStopDrag);
    switch (ride()) {
        case GameManager::Ride::Bicycle:
            setActive(m.cyclecontroller, false);
            setActive(m.mainvek_cam, true);
            break;
        case GameManager::Ride::Motorbike:
            setActive(m.bikecontroller, false);
            setActive(m.mainvek_cam, true);
            break;
        case GameManager::Ride::Car:
            setActive(m.ui, false);
            break;
    }
    volume.SetActive(false);
}

void Player::showFinalScene(int index) {
    GameManager& m = *manager;
    setActive(m.mainvek_cam, false);
    setActive(m.vekcanvas, true);
    setActive(entry(m.finalscene, index), true);
    setActive(m.minimap, false);
}

void Player::checkpoint(GameObject& volume) {
    S::setChildActive(&gameObject(), kCheckpointEffect, true);
    volume.SetActive(false);
    StartCoroutine(checkpointFlash());
}

// A second checkpoint within the 2 s starts a flash of its own; the first to end hides both.
engine::Sequence Player::checkpointFlash() {
    co_await engine::wait(2);
    S::setChildActive(&gameObject(), kCheckpointEffect, false);
}

// ---- Mission intro -------------------------------------------------------------------------

void Player::missionStart(GameObject& volume) {
    GameManager& m = *manager;
    S::setDrag(&gameObject(), kStopDrag);
    showRideControls(false);
    if (ride() == GameManager::Ride::Bicycle) S::stop(m.cyclesound.get());
    volume.SetActive(false);
    setActive(entry(m.checkpoints, 0), true);
    setActive(m.minimap, false);
    setActive(m.minimaproutes, false);
    setActive(m.vekcanvas, true);
    setActive(m.exitcarbtns, false);
    setActive(entry(m.Level_cams, kMissionIntroCamera), true);
    setActive(entry(m.extraob, 4), true);
    StartCoroutine(missionIntro());
}

// playercar is read after each wait: it names the vehicle enabled at that moment.
engine::Sequence Player::missionIntro() {
    co_await engine::wait(4);
    if (!manager) co_return;
    S::placeAt(entry(manager->Players, manager->playercar), entry(manager->startpos, 0));
    co_await engine::wait(10);
    if (!manager) co_return;
    GameManager& m = *manager;
    setActive(entry(m.Level_cams, kMissionIntroCamera), false);
    showRideControls(true);
    S::setRouteDestination(m, entry(m.Players, m.playercar));
    setActive(m.minimap, true);
    setActive(m.minimaproutes, true);
    S::setDrag(&gameObject(), kRollingDrag);
    co_await engine::wait(3);
    if (manager && engine().device().memoryMB() > GameManager::kTrafficMemoryMB)
        setActive(manager->traffic, true);
}

// ---- Hand-overs to the character -----------------------------------------------------------

void Player::shootMission(GameObject& volume) {
    GameManager& m = *manager;
    S::stop(m.cyclesound.get());
    m.minimapavtive = false;
    setActive(m.ui, false);
    setActive(m.vekcanvas, false);
    S::setDrag(&gameObject(), kHandoverDrag);
    setActive(m.traffic, false);
    volume.SetActive(false);
    setActive(entry(m.footsteps, 0), true);
    setActive(entry(m.footsteps, 1), true);
    setActive(entry(m.enemies, 0), true);
    setActive(entry(m.enemies, 1), true);
    StartCoroutine(shootMissionHandover());
}

engine::Sequence Player::shootMissionHandover() {
    co_await engine::wait(1);
    if (!manager) co_return;
    GameManager& m = *manager;
    setActive(m.bikecontroller, false);
    setActive(m.cyclecontroller, false);
    S::disableVehicles(m);
    const int level = LevelSelection::LevelNo;
    if (level >= 0 && level < static_cast<int>(std::size(kFinishHandovers))) {
        const FinishHandover& handover = kFinishHandovers[level];
        if (handover.vehicleLeavesHud) enableOn<packages::WaypointPlayer>(&gameObject(), false);
        S::placeAt(m.mancontroller.get(), entry(m.manshootposition, handover.shootPosition));
    }
    setActive(m.mancontroller, true);
    setActive(m.manCam, true);
    setActive(m.mainvek_cam, false);
    m.showCharacterOnMinimap();
    setActive(m.wolf, false);
    setActive(m.adloadingpanelnew, true);
    StartCoroutine(vehicleRemoval());
}

// Switches this vehicle off with the others as its last step, so nothing follows it.
engine::Sequence Player::vehicleRemoval() {
    co_await engine::wait(2);
    if (!manager) co_return;
    engine().adverts().ShowInterstitial();
    setActive(manager->adloadingpanelnew, false);
    S::removeVehicles(*manager);
}

void Player::jeepPoint(GameObject& volume) {
    GameManager& m = *manager;
    S::stop(m.cyclesound.get());
    m.minimapavtive = false;
    // Arms the police chase that the next car entry starts in level 2.
    if (auto* character = componentOn<ManPlayer>(m.mancontroller.get())) character->policon = true;
    setActive(m.ui, false);
    setActive(m.bikecontroller, false);
    setActive(m.cyclecontroller, false);
    setActive(m.vekcanvas, false);
    S::setDrag(&gameObject(), kHandoverDrag);
    setActive(m.traffic, false);
    volume.SetActive(false);
    StartCoroutine(jeepPointHandover());
}

engine::Sequence Player::jeepPointHandover() {
    co_await engine::wait(1);
    if (!manager) co_return;
    GameManager& m = *manager;
    S::disableVehicles(m);
    S::placeAt(m.mancontroller.get(), entry(m.manshootposition, kJeepPointShootPosition));
    setActive(m.mancontroller, true);
    setActive(m.manCam, true);
    setActive(m.wolf, true);
    setActive(m.mainvek_cam, false);
    setActive(m.minimaproutes, false);
    // This object goes off with the vehicles; the step runs on to its end.
    S::removeVehicles(m);
    m.showCharacterOnMinimap();
    enableOn<packages::WaypointPlayer>(&gameObject(), false);
    m.pointHudAtCharacter();
}

// ---- Pedestrians ---------------------------------------------------------------------------

// The volume stays live: touched again within the 2 s, the pedestrian is knocked again.
engine::Sequence Player::knock(engine::Ref<GameObject> man) {
    GameObject& pedestrian = *man;
    if (auto* animator = pedestrian.GetComponent<engine::Animator>())
        animator->SetBool("hit", true);
    S::play(entry(manager->allsounds, GameManager::Sound::impact));
    S::play(entry(manager->allsounds, GameManager::Sound::onFoot));
    enableOn<packages::WaypointWalker>(&pedestrian, false);
    const float force = knockForce();
    // normalized() gives the zero vector at 0.00001 or less: a flight straight up and down.
    const Vector3 direction =
        (pedestrian.transform().position() - transform().position()).normalized();
    StartCoroutine(FlyAway(man, direction, force));
    co_await engine::wait(2);
    setActive(man.get(), false);
}

// A tenth of the speed in km/h. Motorbikes and bicycles have no car controller to ask: their
// body's speed counts the same way, so that every vehicle knocks a pedestrian alike.
float Player::knockForce() const {
    if (const auto* car = GetComponent<packages::CarController>()) return car->speed / 10;
    if (const auto* body = GetComponent<engine::Rigidbody>())
        return body->velocity().magnitude() * kKilometresPerHour / 10;
    return 0;
}

engine::Sequence Player::FlyAway(engine::Ref<GameObject> man, Vector3 direction, float force) {
    float elapsed = 0;
    const float gravity = kFlightGravity;
    Vector3 velocity = (direction + Vector3(0, 1, 0)) * force;
    while (elapsed < flightDuration) {
        const float deltaTime = engine().time().deltaTime();
        velocity = velocity + Vector3(0, -1, 0) * gravity * deltaTime;
        if (GameObject* pedestrian = man.get())
            pedestrian->transform().Translate(velocity * deltaTime,
                                              engine::Transform::Space::World);
        elapsed += deltaTime;
        co_await engine::nextFrame();
    }
}

// ---- Collisions ----------------------------------------------------------------------------

void Player::OnCollisionEnter(const engine::Collision& collision) {
    if (!manager || !collision.gameObject) return;
    if (collision.gameObject->CompareTag("policecar"))
        ramPoliceCar();
    else if (collision.gameObject->CompareTag("Car"))
        crash();
}

// The damage bar drains whenever it exists, shown or not; nothing refills it.
void Player::ramPoliceCar() {
    engine::Image* bar = manager->fillimage.get();
    if (!bar) return;
    bar->setFillAmount(bar->fillAmount() - damageAmount);  // clamped to 0..1
    if (bar->fillAmount() <= 0) manager->fail();
}

void Player::crash() {
    S::setChildActive(&gameObject(), kCrashEffect, true);
    S::play(entry(manager->allsounds, GameManager::Sound::impact));
    StartCoroutine(crashFlash());
}

// The first flash to end hides the effect, even if a later crash showed it again.
engine::Sequence Player::crashFlash() {
    co_await engine::wait(2);
    S::setChildActive(&gameObject(), kCrashEffect, false);
}

// ---- Glide ---------------------------------------------------------------------------------

void Player::Update() {
    if (Move && manager) glide(engine().time().deltaTime());
}

void Player::glide(float deltaTime) {
    const engine::Transform* marker = entry(manager->Target, LevelSelection::LevelNo);
    if (!marker) return;
    engine::Transform& frame = transform();
    const float t = engine::Mathf::Clamp01(2 * deltaTime);
    frame.setPosition(frame.position() + (marker->position() - frame.position()) * t);
    frame.setRotation(
        engine::Quaternion::Slerp(frame.rotation(), marker->rotation(), 2 * deltaTime));
}

void Player::describe(engine::Describe<Player>& d) {
    d.field("manager", &Player::manager)
        .field("Move", &Player::Move)
        .field("flightDuration", &Player::flightDuration)
        .field("damageAmount", &Player::damageAmount);
}

ENGINE_REGISTER_COMPONENT(Player);
