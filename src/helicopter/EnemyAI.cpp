/*
 * Runs an enemy unit that patrols between points, fights the helicopter when it comes within
 * range, and falls apart when its health runs out. Each update takes one path: a living unit in
 * range fires and turns its launcher, a wreck does nothing, and otherwise the unit checks for
 * arrival and then may choose a new point. Missiles come from a pool filled at start and released
 * on destruction. Damage arrives from outside the update and triggers the wreck sequence once.
 */
#include "helicopter/EnemyAI.h"

#include "helicopter/HitEffects.h"
#include "helicopter/MissileScript.h"
#include "helicopter/ProjectileEffects.h"
#include "helicopter/RadarSystem.h"
#include "packages/flight/FlightController.h"
#include "platform/physics/Rigidbody.h"

using engine::Vector3;
using packages::FlightController;

namespace {

constexpr float kMissileImpulse = 120;
constexpr float kAimAbove = 5;  // missiles aim this far above the helicopter
constexpr float kDebrisLifetime = 5;
// Longer than the debris lifetime, so the flying parts are removed a second before the wreck
// itself.
constexpr float kWreckLifetime = 6;
// The agent halts at its stopping distance give or take rounding, and stands on the mesh a cell
// above or below the patrol point: arrival allows for both.
constexpr float kArrivalTolerance = 0.1f;

// Height is dropped from both copies: points (0, 0, 0) and (3, 10, 4) are 5 apart, not about 11.2.
float groundDistance(Vector3 a, Vector3 b) {
    a.y = 0;
    b.y = 0;
    return Vector3::Distance(a, b);
}

}  // namespace

void EnemyAI::Start() {
    // This lookup replaces whatever the scene assigned to the field.
    agent = GetComponent<engine::NavMeshAgent>();
    readyMissiles();
}

// Enough missiles for the interval, and as many blasts for missiles that all strike: a fight
// makes no new objects.
void EnemyAI::readyMissiles() {
    const engine::GameObject* missile = EnemyMissile.get();
    if (!missile) return;
    const int count = ProjectilePool::inFlight(MissileScript::flightSeconds, Firing_Interval);
    missiles_.fill(scene(), *missile, count);
    // The blast is taken from the missile's own script, so the prepared effect matches the one the
    // missile carries.
    if (const auto* script = missile->GetComponent<MissileScript>())
        if (const engine::GameObject* blast = script->explosionPrefab.get())
            scene().system<HitEffects>().prepare(*blast, count);
}

void EnemyAI::OnDestroy() {
    missiles_.release();
}

void EnemyAI::Update() {
    // 1. Engagement overrides patrolling while it lasts.
    if (engaging()) {
        FireProcess();
        FollowProcess();
        return;
    }
    // A wreck neither patrols nor decides: it only falls apart.
    if (isExploded) return;
    // 2. Arrival, 3. decision.
    arrive();
    // Runs after the arrival check, so a unit that has just arrived can pick its next point in the
    // same update.
    decide();
}

bool EnemyAI::engaging() const {
    const FlightController* helicopter = FlightController::Instance.get();
    // Distance includes height, and the limit itself is outside: with Range 50, a helicopter 30
    // above and 40 along is exactly 50 away and is not engaged.
    return helicopter && Health >= 1 &&
           Vector3::Distance(helicopter->position(), transform().position()) < Range;
}

void EnemyAI::arrive() {
    const engine::Transform* destination = target.get();
    if (!isPatrolling || !destination) return;
    engine::NavMeshAgent* walker = agent.get();
    // Without an agent only the tolerance counts. With a stopping distance of 2, the unit has
    // arrived at 2.1 or nearer.
    const float stopping = walker ? walker->stoppingDistance : 0.0f;
    if (groundDistance(transform().position(), destination->position()) >
        stopping + kArrivalTolerance)
        return;
    // An empty target is what lets a later decision draw another point.
    target = nullptr;
    if (walker) walker->setIsStopped(true);
}

void EnemyAI::decide() {
    const float now = engine().time().time();
    if (!(now > LastTimeDecision + DecisionPeriod)) return;
    // The time is noted before the draw, so a decision to stay put also waits out a full period.
    LastTimeDecision = now;
    engine::Random& random = engine().random();
    // The coin toss comes up 0 or 1, so about half of the decisions of an idle patroller start a
    // walk. A unit still heading for a target keeps it.
    if (!isPatrolling || target || random.Range(0, 2) != 1 || PatrollingPoints.empty()) return;
    const int drawn = random.Range(0, static_cast<int>(PatrollingPoints.size()));
    target = PatrollingPoints[static_cast<std::size_t>(drawn)];
    engine::NavMeshAgent* walker = agent.get();
    // An empty entry in the list leaves the unit without a target, and a later decision can draw
    // again.
    if (!target || !walker) return;
    walker->SetDestination(target->position());
    walker->setIsStopped(false);
}

void EnemyAI::FireProcess() {
    // 1. Gated by the interval.
    const float now = engine().time().time();
    if (!(now > LastFiring_Time + Firing_Interval)) return;
    // The interval restarts even when a missing part below prevents the shot.
    LastFiring_Time = now;
    // Looked up again because this method is also a command and cannot rely on the engagement
    // check having run.
    const FlightController* helicopter = FlightController::Instance.get();
    const engine::GameObject* missile = EnemyMissile.get();
    const engine::Transform* muzzle = Firing_Point.get();
    if (!helicopter || !missile || !muzzle) return;
    // 2. A missile at the firing point.
    engine::GameObject& fired =
        missiles_.launch(scene(), *missile, muzzle->position(), engine::Quaternion::identity());
    // 3. Aimed above the helicopter, spread by the lack of accuracy.
    const float spread = 10 - Accuracy;
    engine::Random& random = engine().random();
    const float a = random.Range(-spread, spread);
    const float b = random.Range(-spread, spread);
    const float c = random.Range(-spread, spread);
    // Accuracy 10 gives no spread and an aim exactly 5 above the helicopter. Accuracy 7 gives a
    // spread of 3, so the aim height varies between 2 and 8 above it. The turn must come before
    // the launch, which reads the missile's forward direction.
    fired.transform().LookAt(helicopter->position() + Vector3(a, kAimAbove + b, c));
    // 4. Sent off along its aim.
    projectile_effects::launch(fired, fired.transform().forward(), kMissileImpulse);
}

void EnemyAI::FollowProcess() {
    engine::Transform* launcher = MissileLauncher.get();
    const FlightController* helicopter = FlightController::Instance.get();
    if (!launcher || !helicopter) return;
    const Vector3 toward = helicopter->position() - launcher->position();
    // At almost no distance there is no usable direction to look along, so the launcher keeps its
    // rotation.
    if (toward.magnitude() < 1e-5f) return;
    // Each frame covers a share of the remaining turn: at 0.02 s it is 2 percent, so the launcher
    // slows as it lines up.
    launcher->setRotation(engine::Quaternion::Slerp(launcher->rotation(),
                                                    engine::Quaternion::LookRotation(toward),
                                                    engine().time().deltaTime()));
}

// With Health 3, a hit of 5 leaves -2 and wrecks the unit; another hit of 5 leaves -7 and returns,
// so the break-up and removal are not started twice.
void EnemyAI::GetDamage(int Damage) {
    // 1, 2. Hits below zero health change nothing more.
    Health -= Damage;
    if (Health > 0 || isExploded) return;
    // 3. The unit is a wreck: no marker, its hull no longer solid, the debris parts solid.
    isExploded = true;
    if (engine::GameObject* marker = SpritePointer.get()) marker->SetActive(false);
    // The hull gives way before the parts become solid, or they would be pushed against it from
    // inside.
    if (engine::Collider* hull = MainCollider.get()) {
        hull->isTrigger = true;
        hull->refreshShape();
    }
    for (const auto& part : colliders)
        if (engine::Collider* collider = part.get()) collider->setEnabled(true);
    // Updates return early for a wreck, so a walk in progress has to be halted here.
    if (engine::NavMeshAgent* walker = agent.get()) walker->setIsStopped(true);
    // 4. The parts fly apart.
    breakApart();
    // 5. Off the radar.
    if (RadarSystem* radar = RadarSystem::Instance.get()) radar->RemoveTarget(&gameObject());
    // 6. The wreck goes.
    scene().Destroy(gameObject(), kWreckLifetime);
}

void EnemyAI::breakApart() {
    engine::Random& random = engine().random();
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>()) {
        body->useGravity = true;
        // Must precede the forces, since a kinematic body does not respond to them.
        body->isKinematic = false;
        // Whole-number draws leave out the upper bound, so strength runs from 5 to 19.
        const auto strength = static_cast<float>(random.Range(5, 20));
        const auto radius = static_cast<float>(random.Range(5, 15));
        const auto upwards = static_cast<float>(random.Range(2, 4));
        // The blast is centred on each part's own position with its own draws, so the parts do not
        // move as one.
        body->AddExplosionForce(strength, body->transform().position(), radius, upwards,
                                engine::ForceMode::Impulse);
        const auto x = static_cast<float>(random.Range(-5, 5));
        const auto y = static_cast<float>(random.Range(-5, 5));
        const auto z = static_cast<float>(random.Range(-5, 5));
        body->AddRelativeTorque({x, y, z}, engine::ForceMode::Impulse);
        scene().Destroy(body->gameObject(), kDebrisLifetime);
    }
}

void EnemyAI::describe(engine::Describe<EnemyAI>& d) {
    d.field("Health", &EnemyAI::Health)
        .field("Range", &EnemyAI::Range)
        .field("Firing_Interval", &EnemyAI::Firing_Interval)
        .field("LastFiring_Time", &EnemyAI::LastFiring_Time)
        .field("EnemyMissile", &EnemyAI::EnemyMissile)
        .field("Firing_Point", &EnemyAI::Firing_Point)
        .field("MissileLauncher", &EnemyAI::MissileLauncher)
        .field("isExploded", &EnemyAI::isExploded)
        .field("SpritePointer", &EnemyAI::SpritePointer)
        .field("MainCollider", &EnemyAI::MainCollider)
        .field("colliders", &EnemyAI::colliders)
        .field("PatrollingPoints", &EnemyAI::PatrollingPoints)
        .field("isPatrolling", &EnemyAI::isPatrolling)
        .field("target", &EnemyAI::target)
        .field("LastTimeDecision", &EnemyAI::LastTimeDecision)
        .field("DecisionPeriod", &EnemyAI::DecisionPeriod)
        .field("agent", &EnemyAI::agent)
        .field("Accuracy", &EnemyAI::Accuracy)
        .command("FireProcess", &EnemyAI::FireProcess)
        .command("FollowProcess", &EnemyAI::FollowProcess);
}

ENGINE_REGISTER_COMPONENT(EnemyAI);
