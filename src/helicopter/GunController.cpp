/*
 * Turns fire requests into projectiles, sounds and cockpit readouts. Requests come by two paths:
 * FixedUpdate reads the cockpit's firing state, and Update reads the mouse on the
 * keyboard-and-mouse scheme. Both end in Fire_MachineGun or Fire_Missile, which make the interval
 * and ammunition checks themselves, so requests from both paths together cannot beat the fire
 * rate. A shot that passes is counted first, then heard, then launched from a pool. The cockpit is
 * looked up at each use and may be absent.
 */
#include "helicopter/GunController.h"

#include <string>

#include "helicopter/HelicopterSystemManager.h"
#include "helicopter/ProjectileEffects.h"
#include "packages/flight/CockpitCanvas.h"
#include "platform/input/Input.h"

using packages::CockpitCanvas;

namespace {

constexpr float kBulletImpulse = 100;
constexpr float kMissileImpulse = 90;
const engine::Color kEmpty{1, 0, 0, 1};
const engine::Color kRefilled{0, 1, 0, 1};

// Null when there is no cockpit or it has no such text; write and colour accept null, so callers
// need no check.
engine::Text* machineGunReadout() {
    CockpitCanvas* cockpit = CockpitCanvas::Instance.get();
    return cockpit ? cockpit->machineGunAmmo.get() : nullptr;
}

engine::Text* missileReadout() {
    CockpitCanvas* cockpit = CockpitCanvas::Instance.get();
    return cockpit ? cockpit->missileAmmo.get() : nullptr;
}

void write(engine::Text* readout, int count) {
    if (readout) readout->text = std::to_string(count);
}

void colour(engine::Text* readout, engine::Color colour) {
    if (readout) readout->color = colour;
}

// After a shot: the count left, in red once it is gone.
void writeShot(engine::Text* readout, int left) {
    write(readout, left);
    // Firing stops at 0, so the last shot lands exactly here. Other shots leave the colour alone:
    // after a refill the count stays green until it runs out again.
    if (left == 0) colour(readout, kEmpty);
}

}  // namespace

void GunController::Awake() {
    Instance = this;
}

// Shows the starting counts, since otherwise the readouts change only on a shot or a refill.
void GunController::Start() {
    write(missileReadout(), Ammo_Missile);
    write(machineGunReadout(), Ammo_Machinegun);
}

// No launch will reuse the kept projectiles once the gun is gone, so both pools let go of them
// here.
void GunController::OnDestroy() {
    bullets_.release();
    missiles_.release();
}

void GunController::FixedUpdate() {
    FiringProcess();
}

void GunController::Update() {
    // Without a manager the scheme is unknown and the mouse is ignored.
    const HelicopterSystemManager* manager = HelicopterSystemManager::Instance.get();
    if (!manager || manager->controllerType != ControllerType::KeyboardMouse) return;
    if (!engine().hasInput()) return;
    const engine::Input& input = engine().input();
    // The gun repeats while button 0 is held, as fast as its interval allows; a missile needs
    // button 1 to be let go, so one click asks for one missile. The gun is tested first and wins a
    // frame in which both apply.
    if (input.GetMouseButton(0))
        Fire_MachineGun();
    else if (input.GetMouseButtonUp(1))
        Fire_Missile();
}

void GunController::FiringProcess() {
    const CockpitCanvas* cockpit = CockpitCanvas::Instance.get();
    if (!cockpit) return;
    // The state is -1 for missiles and 1 for the machine gun; at any other value nothing is fired.
    if (cockpit->firingState == -1)
        Fire_Missile();
    else if (cockpit->firingState == 1)
        Fire_MachineGun();
}

void GunController::Fire_MachineGun() {
    // 1. Gated by the interval and the rounds left.
    const float now = engine().time().time();
    // The comparison is strict: with an interval of 0.5 and the last shot at 2.0, a call at 2.5 is
    // refused and a later one fires. Even at interval 0, a second call at the same time reading
    // fires nothing.
    if (!(now > LastTime_Machinegun_Fire + Machinegun_Firing_Interval) || Ammo_Machinegun <= 0)
        return;
    // 2. Count the round.
    LastTime_Machinegun_Fire = now;
    --Ammo_Machinegun;
    writeShot(machineGunReadout(), Ammo_Machinegun);
    // 3. The report.
    playOnce(AudioClip_Machinegun_Fire);
    // 4, 5. A bullet from the muzzle, pushed along it.
    const engine::Transform* muzzle = FiringPoint_Machinegun.get();
    const engine::GameObject* bullet = Bullet_Machinegun.get();
    // The round is already counted and heard by now; a missing muzzle or template only leaves out
    // the bullet.
    if (!muzzle || !bullet) return;
    engine::GameObject& fired =
        bullets_.launch(scene(), *bullet, muzzle->position(), engine::Quaternion::identity());
    // The bullet is launched unrotated, so it takes the muzzle's angles here, before the push.
    fired.transform().setEulerAngles(muzzle->eulerAngles());
    projectile_effects::launch(fired, muzzle->forward(), kBulletImpulse);
}

void GunController::Fire_Missile() {
    // 1. Gated by the interval and the missiles left.
    const float now = engine().time().time();
    if (!(now > LastTime_Missile_Fire + Missile_Firing_Interval) || Ammo_Missile <= 0) return;
    // 2. Count the missile.
    LastTime_Missile_Fire = now;
    // Raised only for a missile that passes the gate, so refused calls do not use up a launcher's
    // turn. From 0 it goes to 1, 2, 3, which picks launchers 1, 0, 1.
    ++Missile_Firing_Point_Index;
    --Ammo_Missile;
    writeShot(missileReadout(), Ammo_Missile);
    // 3. The launch sound.
    playOnce(AudioClip_Missile_Fire);
    // 4. The launchers take turns: the count is raised first, so the first leaves from 1.
    const auto launcher = static_cast<std::size_t>(Missile_Firing_Point_Index % 2);
    // 5. A missile from that launcher, pushed along it.
    const engine::Transform* point =
        launcher < FiringPoints_Missiles.size() ? FiringPoints_Missiles[launcher].get() : nullptr;
    const engine::GameObject* missile = Bullet_Missile.get();
    // A launcher with no firing point sends no missile, yet its turn and the missile are spent.
    // The flash below is checked on its own and can still play.
    if (point && missile) {
        engine::GameObject& fired = missiles_.launch(
            scene(), *missile, point->position(), engine::Quaternion::Euler(point->eulerAngles()));
        projectile_effects::launch(fired, point->forward(), kMissileImpulse);
    }
    // 6. That launcher's flash.
    if (launcher < Particle_Missile_Firing_Explosion.size())
        if (engine::ParticleSystem* flash = Particle_Missile_Firing_Explosion[launcher].get())
            flash->Play();
}

// Amount is added without an upper limit. The green set here also replaces the red of an empty
// gun.
void GunController::Add_Ammo_MachineGun(int Amount, const engine::AudioClip& clip) {
    Ammo_Machinegun += Amount;
    write(machineGunReadout(), Ammo_Machinegun);
    playOnce(clip);
    colour(machineGunReadout(), kRefilled);
}

void GunController::Add_Ammo_Missile(int Amount, const engine::AudioClip& clip) {
    Ammo_Missile += Amount;
    write(missileReadout(), Ammo_Missile);
    playOnce(clip);
    colour(missileReadout(), kRefilled);
}

// Silent when there is no audio source or the clip is empty, so sounds are optional for every
// caller.
void GunController::playOnce(const engine::AudioClip& clip) {
    engine::AudioSource* source = AudioSource_Gun.get();
    if (source && !clip.empty()) source->PlayOneShot(clip);
}

// Running state such as the last firing times, the launcher count and the ammunition is listed
// beside the settings. The commands are the methods that take no arguments.
void GunController::describe(engine::Describe<GunController>& d) {
    d.field("Bullet_Machinegun", &GunController::Bullet_Machinegun)
        .field("FiringPoint_Machinegun", &GunController::FiringPoint_Machinegun)
        .field("LastTime_Machinegun_Fire", &GunController::LastTime_Machinegun_Fire)
        .field("Machinegun_Firing_Interval", &GunController::Machinegun_Firing_Interval)
        .field("AudioClip_Machinegun_Fire", &GunController::AudioClip_Machinegun_Fire)
        .field("Bullet_Missile", &GunController::Bullet_Missile)
        .field("FiringPoints_Missiles", &GunController::FiringPoints_Missiles)
        .field("LastTime_Missile_Fire", &GunController::LastTime_Missile_Fire)
        .field("Missile_Firing_Interval", &GunController::Missile_Firing_Interval)
        .field("Missile_Firing_Point_Index", &GunController::Missile_Firing_Point_Index)
        .field("AudioClip_Missile_Fire", &GunController::AudioClip_Missile_Fire)
        .field("Particle_Missile_Firing_Explosion",
               &GunController::Particle_Missile_Firing_Explosion)
        .field("Ammo_Machinegun", &GunController::Ammo_Machinegun)
        .field("Ammo_Missile", &GunController::Ammo_Missile)
        .field("AudioSource_Gun", &GunController::AudioSource_Gun)
        .command("Fire_MachineGun", &GunController::Fire_MachineGun)
        .command("Fire_Missile", &GunController::Fire_Missile)
        .command("FiringProcess", &GunController::FiringProcess);
}

ENGINE_REGISTER_COMPONENT(GunController);
