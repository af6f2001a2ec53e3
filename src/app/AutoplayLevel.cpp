/*
 * Plays one gameplay level through the input service: each frame play works out the role from the
 * manager's objects, reports progress, then lets that role's method choose a target and turn it
 * into axes, keys, mouse movement or a tap. The pilot supplies routes and steering; the progress
 * object is told of markers, enemies and the player's position. What is held down is remembered in
 * firing_, sprinting_ and lifting_, so that presses and releases go out on changes only and letGo
 * can undo them when the role changes or the bot is destroyed.
 */
#include "app/AutoplayLevel.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/AutoplayHand.h"
#include "app/AutoplayView.h"
#include "frontend/LevelSelection.h"
#include "helicopter/EnemyAI.h"
#include "level/Checkpoints.h"
#include "level/GameManager.h"
#include "missions/ManPlayer.h"
#include "packages/character/CharacterCamera.h"
#include "packages/character/EnemyController.h"
#include "packages/character/ThirdPersonCharacter.h"
#include "packages/flight/FlightController.h"
#include "packages/minimap/MinimapRoute.h"
#include "packages/traffic/RoadNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

namespace app {

using engine::GameObject;
using engine::Mathf;
using engine::Vector3;

namespace {

// The volumes a driven vehicle sets off, those the character walks into, and the helicopter's.
constexpr std::array<std::string_view, 7> kVehicleTags = {
    "missionstart", "CheckPoint", "Finish", "jeeppoint", "policeoff", "complete", "complete3"};
constexpr std::array<std::string_view, 1> kFootTags = {"drivehelicopter"};
// This tag is in kVehicleTags too, and has to be: the constructor keeps only volumes with a
// vehicle or foot tag, so a tag listed here alone would never be found.
constexpr std::array<std::string_view, 1> kHelicopterTags = {"complete"};

// Metres within which an enemy is fought whatever else waits: the reach of its gun.
constexpr float kEngageDistance = 30;
// Metres beyond which the character walks up to the enemy it fights.
constexpr float kFiringDistance = 22;
// Degrees off the enemy's chest within which the fire button is held.
constexpr float kAimTolerance = 2.5f;
// Degrees a hand turns the view in a second with the mouse.
constexpr float kLookRate = 540;
// Degrees down the view looks while walking: the street ahead.
constexpr float kWalkingPitch = 8;
// Metres from a route point at which the walker heads for the next.
constexpr float kWalkReach = 1.5f;
// Seconds after a drive button's tap in which the hand-over is waited for.
constexpr float kHandOverWait = 4;
// Metres from a volume's centre at which a driven vehicle has been through it (the volumes
// are 6 m across).
constexpr float kVolumeReach = 2.5f;
// Metres within which the helicopter's machine gun reaches a unit on the ground.
constexpr float kGunReach = 150;
// Degrees off the helicopter's nose within which its bullets find a unit.
constexpr float kGunCone = 6;

template <std::size_t N>
bool among(const std::array<std::string_view, N>& tags, std::string_view tag) {
    for (std::string_view each : tags)
        if (each == tag) return true;
    return false;
}

// An unset reference counts as hidden, so callers need no null check of their own.
bool shown(const engine::Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

Vector3 flat(Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

// Gathers once what the level offers; later frames only read the state of these objects again.
// Plain pointers into the scene are kept, so this object must go when the scene does, which
// Autoplay sees to at each new visit.
AutoplayLevel::AutoplayLevel(engine::Engine& engine, const engine::Scene& scene,
                             GameManager& manager, AutoplayHand& hand,
                             AutoplayProgress::Report report)
    : engine_(engine),
      manager_(manager),
      hand_(hand),
      level_(LevelSelection::LevelNo),
      progress_(level_, std::move(report)) {
    // A level number without a root in levels leaves volumes_ empty (the cast turns a negative one
    // into a huge index). The bot then has only enemies, the minimap's goal and the helicopter's
    // checkpoints to go by.
    const auto root = static_cast<std::size_t>(level_);
    if (root < manager.levels.size() && manager.levels[root]) {
        // Direct children only, and in child order, which becomes the order in which nextVolume
        // offers them.
        for (engine::Transform* child : manager.levels[root]->transform().children()) {
            GameObject& object = child->gameObject();
            if (among(kVehicleTags, object.tag) || among(kFootTags, object.tag)) {
                volumes_.push_back({&object, object.tag});
                progress_.addMarker(object);
            }
        }
    }
    for (auto* enemy : scene.FindObjectsOfType<packages::EnemyController>(true)) {
        // A controller without a character on the same object is left out, because position, death
        // and aim are all read from the character.
        if (auto* body = enemy->GetComponent<packages::ThirdPersonCharacter>()) {
            enemies_.push_back(body);
            progress_.addEnemy(*body);
        }
    }
    for (auto* unit : scene.FindObjectsOfType<EnemyAI>(true)) units_.push_back(unit);
    for (auto* checkpoint : scene.FindObjectsOfType<Checkpoints>(true))
        helicopterCheckpoints_.push_back(&checkpoint->gameObject());
    if (auto* flight = scene.FindObjectOfType<packages::FlightController>(true))
        helicopter_ = &flight->gameObject();
    if (manager.minimaproutes)
        minimapRoute_ = manager.minimaproutes->GetComponent<packages::MinimapRoute>();
    if (minimapRoute_) roads_ = minimapRoute_->roads.get();
    if (manager.manCam) lookCamera_ = manager.manCam->GetComponent<packages::CharacterCamera>();
    if (manager.mancontroller) {
        if (auto* man = manager.mancontroller->GetComponent<ManPlayer>()) {
            // The order here is the order in which tapDriveButton tries the buttons.
            for (const auto* button : {&man->drivebtn, &man->drivebtnbike, &man->drivebtnCycle})
                if (*button)
                    if (auto* press = (*button)->GetComponent<engine::Button>())
                        driveButtons_.push_back(press);
        }
    }
}

AutoplayLevel::~AutoplayLevel() {
    // A key or axis still held would otherwise outlive the bot and go on steering whatever comes
    // next.
    letGo();
}

bool AutoplayLevel::over() const {
    return completed() || failed();
}

bool AutoplayLevel::completed() const {
    return shown(manager_.completepanel);
}

// Levels count from 0: with 10 roots, level 9 is the last, since 9 + 1 >= 10.
bool AutoplayLevel::lastLevel() const {
    return level_ + 1 >= static_cast<int>(manager_.levels.size());
}

bool AutoplayLevel::failed() const {
    return shown(manager_.fail_p);
}

// The order of the tests settles overlaps: a result panel beats everything, then an active
// helicopter controller, then the character, and a vehicle counts only when neither of those is
// up.
AutoplayLevel::Role AutoplayLevel::role() const {
    if (over()) return Role::Watching;
    if (shown(manager_.helicoptercontroller)) return Role::Helicopter;
    if (shown(manager_.mancontroller)) return Role::OnFoot;
    if (drivenVehicle()) return Role::Vehicle;
    return Role::Watching;
}

void AutoplayLevel::play(const AutoplayView& view, float deltaTime) {
    const Role now = role();
    // The roles share the same axes and keys, so a throttle held in a vehicle would walk the
    // character after the hand-over. The old route is dropped for the same reason: it was planned
    // for another traveller.
    if (now != playing_) {
        pilot_.forget();
        letGo();
        playing_ = now;
    }
    // Comes before the early return below, so progress is still followed while a hand-over is
    // awaited.
    report(now);
    // Set by tapDriveButton. While it runs the character is left alone, about 240 frames at 60 a
    // second for the 4 s; a change of role ends the wait at once. If the character is still on
    // foot when it runs out, playOnFoot resumes and may tap again.
    if (boardingFor_ > 0) {
        boardingFor_ -= deltaTime;
        if (now == Role::OnFoot) return;
        boardingFor_ = 0;
    }
    switch (now) {
        case Role::OnFoot:
            playOnFoot(view, deltaTime);
            break;
        case Role::Vehicle:
            playVehicle(deltaTime);
            break;
        case Role::Helicopter:
            playHelicopter(deltaTime);
            break;
        case Role::Watching:
            // A shot or a hand-over plays: nothing to do, and whatever comes next is news.
            if (over())
                decide("sees the level's result");
            else
                verb_ = nullptr;
            break;
    }
}

// While a shot or a hand-over plays, nothing on the screen is the player's.
void AutoplayLevel::report(Role now) {
    if (now == Role::Watching) return;
    // Done once, and only when flying starts, so the helicopter's course is not among the markers
    // during the walking and driving before it.
    if (now == Role::Helicopter && !courseMarked_) {
        courseMarked_ = true;
        for (GameObject* checkpoint : helicopterCheckpoints_) progress_.addMarker(*checkpoint);
    }
    progress_.riding(now == Role::OnFoot       ? nullptr
                     : now == Role::Helicopter ? helicopter_
                                               : drivenVehicle());
    progress_.look(playerAt(now));
}

// Gives a default Vector3 when the role has no object to stand for it, such as a helicopter role
// in a scene without a FlightController.
Vector3 AutoplayLevel::playerAt(Role now) const {
    const GameObject* player = now == Role::OnFoot       ? manager_.mancontroller.get()
                               : now == Role::Helicopter ? helicopter_
                                                         : drivenVehicle();
    return player ? player->transform().position() : Vector3{};
}

// The first match wins: an enemy within kEngageDistance, a foot volume, a vehicle to board if a
// vehicle volume waits, an enemy within kSightDistance, the minimap's goal, and at last standing
// still. The role guarantees that mancontroller is set.
void AutoplayLevel::playOnFoot(const AutoplayView& view, float deltaTime) {
    const Vector3 at = manager_.mancontroller->transform().position();
    if (packages::ThirdPersonCharacter* enemy = enemyInSight(at, kEngageDistance)) {
        decide("fights", &enemy->gameObject());
        fight(*enemy, deltaTime);
        return;
    }
    // Nothing in walkTo releases the trigger, so it has to come up here or the character would
    // walk on firing.
    if (firing_) letGo();
    if (const Volume* volume = nextVolume(true)) {
        decide("walks to", volume->object);
        walkTo(*volume->object, deltaTime);
        return;
    }
    if (nextVolume(false)) {
        // The button is tried before any walking: once the view gives a point to press, there is
        // no need to get closer to a vehicle.
        if (tapDriveButton(view)) return;
        if (GameObject* vehicle = nearestVehicle(at)) {
            decide("walks to the vehicle", vehicle);
            // nearestVehicle returns only vehicles that have a drive volume, so this dereference
            // holds.
            walkTo(*driveVolume(*vehicle), deltaTime);
            return;
        }
    }
    // The shoot-out goes on while an enemy stands in view.
    if (packages::ThirdPersonCharacter* enemy =
            enemyInSight(at, AutoplayProgress::kSightDistance)) {
        decide("hunts", &enemy->gameObject());
        fight(*enemy, deltaTime);
        return;
    }
    if (GameObject* goal = routeGoal()) {
        decide("walks to the minimap's goal", goal);
        walkTo(*goal, deltaTime);
        return;
    }
    letGo();
    decide("stands: nowhere to go");
}

// Runs only in the vehicle role, which requires drivenVehicle() to be non-null.
void AutoplayLevel::playVehicle(float deltaTime) {
    GameObject& vehicle = *drivenVehicle();
    // Must precede the choice of the next volume, or the vehicle would steer for one it has just
    // reached.
    markPassed(vehicle.transform().position());
    const Volume* volume = nextVolume(false);
    GameObject* goal = volume ? volume->object : routeGoal();
    // The minimap's goal can be the driven vehicle itself, and then there is no way to drive.
    if (!goal || goal == &vehicle) {
        letGo();
        decide("stops: nowhere to drive");
        return;
    }
    const engine::Transform& transform = vehicle.transform();
    const auto* body = vehicle.GetComponent<engine::Rigidbody>();
    // Only the velocity along the nose counts: sideways slip adds nothing and reversing gives a
    // negative speed. The factor turns metres per second into km/h, so 10 m/s becomes 36.
    const float speed = body ? Vector3::Dot(body->velocity(), transform.forward()) * 3.6f : 0.0f;
    pilot_.plan(roads_, transform.position(), *goal);
    hold(pilot_.drive(transform.position(), transform.forward(), speed, deltaTime));
    decide(pilot_.backingOut() ? "backs out of what stopped it, to drive round to" : "drives to",
           goal);
}

void AutoplayLevel::playHelicopter(float /*deltaTime*/) {
    GameObject* goal = helicopterGoal();
    if (!goal || !helicopter_) {
        letGo();
        decide("hovers: nowhere to fly");
        return;
    }
    decide("flies to", goal);
    const engine::Transform& transform = helicopter_->transform();
    hold(AutoplayPilot::fly(transform.position(), transform.forward(),
                            goal->transform().position()));
    // Shooting happens in passing: the course stays on the goal and is never bent towards a unit.
    fireAtUnits();
}

void AutoplayLevel::fireAtUnits() {
    const engine::Transform& body = helicopter_->transform();
    bool onTarget = false;
    for (const EnemyAI* unit : units_) {
        if (unit->isExploded || !unit->gameObject().activeInHierarchy()) continue;
        const Vector3 toUnit = unit->transform().position() - body.position();
        // A unit 100 m ahead and 8 m to the side is about 4.6 degrees off the nose and is fired
        // at; at 15 m to the side it is about 8.5 degrees off and is not. One such unit is enough
        // to hold the trigger.
        if (toUnit.magnitude() < kGunReach && Vector3::Angle(body.forward(), toUnit) < kGunCone) {
            onTarget = true;
            break;
        }
    }
    pullTrigger(onTarget);
}

// Callers state each frame what they want; the button event goes out only when that differs from
// what is already held.
void AutoplayLevel::pullTrigger(bool on) {
    if (on == firing_) return;
    if (on)
        engine_.input().mouseButtonDown(0);
    else
        engine_.input().mouseButtonUp(0);
    firing_ = on;
}

packages::ThirdPersonCharacter* AutoplayLevel::enemyInSight(Vector3 from, float range) const {
    packages::ThirdPersonCharacter* nearest = nullptr;
    // Starting at the range makes one comparison serve both the limit and the search for the
    // nearest. An enemy at exactly that range is not seen.
    float nearestDistance = range;
    for (packages::ThirdPersonCharacter* enemy : enemies_) {
        if (enemy->dead() || !enemy->gameObject().activeInHierarchy()) continue;
        const float distance = Vector3::Distance(enemy->transform().position(), from);
        if (distance < nearestDistance) {
            nearest = enemy;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// The level's volumes wait in the order the level meets them; each goes when it has fired.
const AutoplayLevel::Volume* AutoplayLevel::nextVolume(bool onFoot) const {
    for (const Volume& volume : volumes_) {
        // A volume may stay active after the vehicle has been through it; the passed flag takes it
        // out of the queue then, or the bot would keep circling it.
        if (!volume.object->activeInHierarchy() || volume.passed) continue;
        if (onFoot ? among(kFootTags, volume.tag) : among(kVehicleTags, volume.tag)) return &volume;
    }
    return nullptr;
}

// Heights are ignored, and every active volume is tested, not just the next in line. A centre 1 m
// aside and 2 m ahead is 2.24 m away and counts as passed; 2 m aside and 2 m ahead is 2.83 m and
// does not yet. The flag is never cleared again.
void AutoplayLevel::markPassed(Vector3 vehicleAt) {
    for (Volume& volume : volumes_)
        if (volume.object->activeInHierarchy() &&
            flat(volume.object->transform().position() - vehicleAt).magnitude() < kVolumeReach) {
            volume.passed = true;
            // Repeats in each frame the vehicle spends within reach of an active volume, so the
            // receiver may be told of the same one many times.
            progress_.passed(*volume.object);
        }
}

bool AutoplayLevel::tapDriveButton(const AutoplayView& view) {
    for (engine::Button* button : driveButtons_) {
        const std::optional<engine::Vector2> point = view.pressPoint(*button);
        if (!point) continue;
        // The walk has to stop first, because play leaves the controls untouched during the wait
        // that starts here.
        letGo();
        decide("taps", &button->gameObject());
        boardingFor_ = kHandOverWait;
        hand_.tap(*point);
        return true;
    }
    return false;
}

// By convention the volume is the vehicle's first child. A vehicle without children gives null;
// the tag and active state are left to nearestVehicle.
GameObject* AutoplayLevel::driveVolume(const GameObject& vehicle) {
    const engine::Transform& transform = vehicle.transform();
    return transform.childCount() > 0 ? &transform.GetChild(0)->gameObject() : nullptr;
}

// A car is the quickest through the city; a motorbike or a bicycle does when no car is left.
GameObject* AutoplayLevel::nearestVehicle(Vector3 from) const {
    GameObject* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    bool nearestIsCar = false;
    for (std::size_t index = 0; index < manager_.Players.size(); ++index) {
        GameObject* vehicle = manager_.Players[index].get();
        if (!vehicle || !vehicle->activeInHierarchy()) continue;
        const GameObject* volume = driveVolume(*vehicle);
        if (!volume || !volume->activeInHierarchy() || !volume->CompareTag("drive")) continue;
        const bool car = GameManager::rideAt(static_cast<int>(index)) == GameManager::Ride::Car;
        const float distance = Vector3::Distance(vehicle->transform().position(), from);
        // A car beats any other ride at whatever distance, and within the same kind the nearer
        // wins. With a motorbike at 5 m and cars at 80 m and 60 m, the car at 60 m is returned, in
        // whichever order they are stored.
        if ((car && !nearestIsCar) || (car == nearestIsCar && distance < nearestDistance)) {
            nearest = vehicle;
            nearestDistance = distance;
            nearestIsCar = car;
        }
    }
    return nearest;
}

GameObject* AutoplayLevel::routeGoal() const {
    if (!minimapRoute_ || !shown(manager_.minimaproutes)) return nullptr;
    GameObject* goal = minimapRoute_->destinationPoint.get();
    return goal && goal->activeInHierarchy() ? goal : nullptr;
}

GameObject* AutoplayLevel::drivenVehicle() const {
    const int index = manager_.playercar;
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= manager_.Players.size()) return nullptr;
    GameObject* vehicle = manager_.Players[static_cast<std::size_t>(index)].get();
    if (!vehicle || !vehicle->activeInHierarchy()) return nullptr;
    // The vehicle takes the driver's hands only while its controls are up.
    const GameManager::Ride ride = GameManager::rideAt(index);
    // Each kind of ride has its own controls object; whatever is neither motorbike nor bicycle is
    // taken to use ui.
    const engine::Ref<GameObject>& controls =
        ride == GameManager::Ride::Motorbike ? manager_.bikecontroller
        : ride == GameManager::Ride::Bicycle ? manager_.cyclecontroller
                                             : manager_.ui;
    return shown(controls) ? vehicle : nullptr;
}

// Checkpoints come first, in the order the scene search found them; a volume is flown to only once
// no checkpoint is active.
GameObject* AutoplayLevel::helicopterGoal() const {
    for (GameObject* checkpoint : helicopterCheckpoints_)
        if (checkpoint->activeInHierarchy()) return checkpoint;
    for (const Volume& volume : volumes_)
        if (volume.object->activeInHierarchy() && among(kHelicopterTags, volume.tag))
            return volume.object;
    return nullptr;
}

// The view onto the enemy's chest, fire held while it is on it; from afar, walking up.
void AutoplayLevel::fight(packages::ThirdPersonCharacter& enemy, float deltaTime) {
    if (!lookCamera_) return;
    const Vector3 chest =
        enemy.transform().position() + Vector3::up() * packages::ThirdPersonCharacter::kChestHeight;
    const Vector3 toChest = chest - lookCamera_->transform().position();
    const float heading = AutoplayPilot::heading(toChest);
    // Positive pitch looks down, hence the minus: a chest 1 m below the camera and 10 m away gives
    // about 5.7 degrees.
    const float pitch = -std::atan2(toChest.y, flat(toChest).magnitude()) * Mathf::Rad2Deg;
    look(heading, pitch, deltaTime);

    // DeltaAngle goes the short way round, so headings of 359 and 1 are 2 degrees apart and the
    // trigger is held. Only the heading decides, not the pitch.
    pullTrigger(std::abs(Mathf::DeltaAngle(lookCamera_->yaw, heading)) < kAimTolerance);
    const Vector3 at = manager_.mancontroller->transform().position();
    // Forward alone leads to the enemy, as the view is being turned onto it.
    PilotControls walk;
    walk.vertical = Vector3::Distance(at, enemy.transform().position()) > kFiringDistance ? 1 : 0;
    hold(walk);
}

void AutoplayLevel::walkTo(const GameObject& goal, float deltaTime) {
    if (!lookCamera_) return;
    const Vector3 at = manager_.mancontroller->transform().position();
    pilot_.plan(roads_, at, goal);
    const Vector3 way = flat(pilot_.nextPoint(at, kWalkReach) - at);
    // On top of the point the direction is too short to give a usable heading, so the walker stops
    // for this frame and leaves the view as it is.
    if (way.magnitude() < 0.1f) {
        hold({});
        return;
    }
    const float heading = AutoplayPilot::heading(way);
    look(heading, kWalkingPitch, deltaTime);
    // The axes walk relative to the view: the part of the way ahead of it and beside it.
    const float off = Mathf::DeltaAngle(lookCamera_->yaw, heading) * Mathf::Deg2Rad;
    // With the view on the way the axes are 1 and 0; with the way 90 degrees off they are 0 and 1,
    // a walk straight to the side. So the character keeps to its route while the view is still
    // turning.
    PilotControls walk;
    walk.vertical = std::cos(off);
    walk.horizontal = std::sin(off);
    walk.sprint = true;
    hold(walk);
}

void AutoplayLevel::look(float heading, float pitch, float deltaTime) {
    // At 60 frames a second this is 9 degrees a frame: a half turn takes 20 frames, while a turn
    // of 4 degrees is done in one.
    const float most = kLookRate * deltaTime;
    const float turn = Mathf::Clamp(Mathf::DeltaAngle(lookCamera_->yaw, heading), -most, most);
    const float tilt = Mathf::Clamp(pitch - lookCamera_->pitch, -most, most);
    // Degrees of view per pixel of mouse movement; dividing by it gives the pixels to send. At
    // zero the division would have no meaning and below zero the view would turn away, so nothing
    // is sent.
    const float perPixel = engine::Input::kMouseAxisPerPixel * lookCamera_->mouseSensitivity;
    if (perPixel <= 0) return;
    // Mouse up looks up: a positive pitch (down) is a move of the mouse down.
    engine_.input().addMouseDelta(turn / perPixel, -tilt / perPixel);
}

// Logs a decision when it changes, not in each frame it holds. Verbs are compared by address, not
// by text, and the pointer is kept, so callers must pass string literals; a buffer built on the
// fly would log every time and could dangle.
void AutoplayLevel::decide(const char* verb, const GameObject* object) {
    if (verb == verb_ && object == decidedOn_) return;
    verb_ = verb;
    decidedOn_ = object;
    decision_ = std::string(verb) + (object ? " " + object->path() : "");
    engine_.log().info("autoplay: " + decision_);
}

// The axes are set at each call, the keys only on a change. The trigger is not touched here;
// pullTrigger and letGo look after it.
void AutoplayLevel::hold(const PilotControls& controls) {
    engine::Input& input = engine_.input();
    input.setAxisOverride("Vertical", controls.vertical);
    input.setAxisOverride("Horizontal", controls.horizontal);
    // One key serves both requests, so it stays down while either is made.
    const bool sprint = controls.sprint || controls.sink;
    if (sprint != sprinting_) {
        if (sprint)
            input.keyDown(engine::KeyCode::LeftShift);
        else
            input.keyUp(engine::KeyCode::LeftShift);
        sprinting_ = sprint;
    }
    if (controls.lift != lifting_) {
        if (controls.lift)
            input.keyDown(engine::KeyCode::Space);
        else
            input.keyUp(engine::KeyCode::Space);
        lifting_ = controls.lift;
    }
}

// May be called repeatedly, since it lifts only what the flags say is down. The input check
// matters for the destructor, which may run when the engine has no input service.
void AutoplayLevel::letGo() {
    if (!engine_.hasInput()) return;
    engine::Input& input = engine_.input();
    input.clearAxisOverride("Vertical");
    input.clearAxisOverride("Horizontal");
    if (firing_) input.mouseButtonUp(0);
    if (sprinting_) input.keyUp(engine::KeyCode::LeftShift);
    if (lifting_) input.keyUp(engine::KeyCode::Space);
    firing_ = sprinting_ = lifting_ = false;
}

}  // namespace app
