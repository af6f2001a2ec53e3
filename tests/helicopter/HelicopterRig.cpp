/*
 * Builds the objects the helicopter tests share: an audio log, tagged boxes, projectile templates
 * and a complete armed helicopter. The free functions create objects in the world passed to them
 * and return references, so the world owns the results and must outlive them. The HelicopterRig
 * constructor combines these pieces and then connects the cockpit, fuel store and gun.
 */
#include "HelicopterRig.h"

#include <memory>

#include "helicopter/BulletScript.h"
#include "helicopter/MissileScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

using engine::GameObject;
using engine::Vector3;
using testing_support::TestWorld;

namespace helicopter_testing {

SoundLog& installSoundLog(TestWorld& world) {
    auto made = std::make_unique<SoundLog>(world.engine().diagnostics());
    // The reference is taken before ownership moves to the engine. It stays valid only while the
    // engine keeps this audio system.
    SoundLog& log = *made;
    world.engine().setAudio(std::move(made));
    return log;
}

engine::AudioClip clip(const std::string& name) {
    return {name, 0.5f, ""};
}

GameObject& box(TestWorld& world, const std::string& name, const std::string& tag, Vector3 position,
                Vector3 size) {
    GameObject& made = world.object(name);
    made.tag = tag;
    made.transform().setPosition(position);
    // The size goes to the collider and not to the transform's scale, so children placed on a box
    // keep their offsets unstretched.
    made.AddComponent<engine::BoxCollider>()->size = size;
    return made;
}

template <class T>
T& projectileTemplate(TestWorld& world, const std::string& name) {
    GameObject& made = world.scene().CreateTemplate(name);
    auto* body = made.AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    made.AddComponent<engine::SphereCollider>()->radius = 0.2f;
    // T is added last, when the body and collider are already on the object.
    return *made.AddComponent<T>();
}

// The template's body is visible only in this source file, so each projectile type used elsewhere
// needs its own instantiation here; without one the tests fail to link.
template BulletScript& projectileTemplate<BulletScript>(TestWorld&, const std::string&);
template MissileScript& projectileTemplate<MissileScript>(TestWorld&, const std::string&);

namespace {

engine::Transform& point(TestWorld& world, GameObject& parent, const std::string& name,
                         Vector3 local) {
    GameObject& made = world.object(name, &parent);
    made.transform().setLocalPosition(local);
    return made.transform();
}

GameObject& makeHelicopter(TestWorld& world) {
    GameObject& made = box(world, "Helicopter", "Helicopter", {0, 50, 0}, {2, 2, 4});
    // The rig's body member dereferences this component, so it must be added before the function
    // returns.
    made.AddComponent<engine::Rigidbody>();
    return made;
}

}  // namespace

// Members are initialised in the order the struct declares them, whatever the order written here.
// Several depend on earlier ones: body on helicopter, the read-outs on cockpit, and the flashes on
// their launchers, so keep that order when adding a member.
HelicopterRig::HelicopterRig(TestWorld& world)
    : world(world),
      helicopter(makeHelicopter(world)),
      body(*helicopter.GetComponent<engine::Rigidbody>()),
      flight(world.add<packages::FlightController>(helicopter)),
      cockpit(world.make<packages::CockpitCanvas>("Cockpit")),
      machineGunText(world.make<engine::Text>("MachineGunAmmo", &cockpit.gameObject())),
      missileText(world.make<engine::Text>("MissileAmmo", &cockpit.gameObject())),
      fuel(world.make<packages::FuelStore>("Fuel")),
      gunAudio(world.add<engine::AudioSource>(helicopter)),
      gun(world.add<GunController>(helicopter)),
      muzzle(point(world, helicopter, "Muzzle", {0, -1, 4})),
      launcher0(point(world, helicopter, "Launcher0", {-3, -1, 3})),
      launcher1(point(world, helicopter, "Launcher1", {3, -1, 3})),
      flash0(world.add<engine::ParticleSystem>(launcher0.gameObject())),
      flash1(world.add<engine::ParticleSystem>(launcher1.gameObject())) {
    cockpit.machineGunAmmo = &machineGunText;
    cockpit.missileAmmo = &missileText;
    fuel.audioSource = &world.add<engine::AudioSource>(fuel.gameObject());
    gunAudio.playOnAwake = false;
    for (engine::ParticleSystem* flash : {&flash0, &flash1}) {
        // With no automatic start and no looping, a flash that is playing can only mean that a
        // missile was fired.
        flash->main.playOnAwake = false;
        flash->main.looping = false;
        flash->Stop(true);
    }
    gun.Bullet_Machinegun = &projectileTemplate<BulletScript>(world, "Bullet").gameObject();
    gun.Bullet_Missile = &projectileTemplate<MissileScript>(world, "Missile").gameObject();
    gun.FiringPoint_Machinegun = &muzzle;
    // This list and the next are matched by position: the flash at an index sits on the launcher
    // at the same index.
    gun.FiringPoints_Missiles = {&launcher0, &launcher1};
    gun.Particle_Missile_Firing_Explosion = {&flash0, &flash1};
    gun.AudioSource_Gun = &gunAudio;
    gun.AudioClip_Machinegun_Fire = clip("machinegun");
    gun.AudioClip_Missile_Fire = clip("missile");
    // The gun tests choose their waiting times around these two intervals, so changing either
    // means changing those tests.
    gun.Machinegun_Firing_Interval = 0.1f;
    gun.Missile_Firing_Interval = 0.5f;
}

}  // namespace helicopter_testing
