#pragma once

#include <string>
#include <vector>

#include "helicopter/GunController.h"
#include "packages/flight/CockpitCanvas.h"
#include "packages/flight/FlightController.h"
#include "packages/flight/FuelStore.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace helicopter_testing {

// Audio that remembers the name of every clip started, in order.
class SoundLog final : public engine::AudioSystem {
public:
    using AudioSystem::AudioSystem;
    std::vector<std::string> played;

    void sourceStarted(engine::AudioSource&, const engine::AudioClip& clip, Start, float) override {
        played.push_back(clip.name);
    }
    void sourceStopped(engine::AudioSource&) override {}
    void sourcePaused(engine::AudioSource&, bool) override {}
};

SoundLog& installSoundLog(testing_support::TestWorld& world);
engine::AudioClip clip(const std::string& name);

// A solid body in the world: static without a body, else floating unless gravity is asked.
engine::GameObject& box(testing_support::TestWorld& world, const std::string& name,
                        const std::string& tag, engine::Vector3 position,
                        engine::Vector3 size = engine::Vector3::one());
// A projectile template (a small floating sphere) carrying component T.
template <class T>
T& projectileTemplate(testing_support::TestWorld& world, const std::string& name);

// The player's helicopter hovering at (0, 50, 0), facing +z: body tagged "Helicopter", flight
// controller, cockpit with its read-outs, fuel store, and the weapons with a muzzle, two
// launchers with their flashes, bullet and missile templates.
struct HelicopterRig {
    explicit HelicopterRig(testing_support::TestWorld& world);

    testing_support::TestWorld& world;
    engine::GameObject& helicopter;
    engine::Rigidbody& body;
    packages::FlightController& flight;
    packages::CockpitCanvas& cockpit;
    engine::Text& machineGunText;
    engine::Text& missileText;
    packages::FuelStore& fuel;
    engine::AudioSource& gunAudio;
    GunController& gun;
    engine::Transform& muzzle;
    engine::Transform& launcher0;
    engine::Transform& launcher1;
    engine::ParticleSystem& flash0;
    engine::ParticleSystem& flash1;
};

}  // namespace helicopter_testing
