#pragma once

#include <vector>

#include "helicopter/ProjectilePool.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/render/ParticleSystem.h"

// The helicopter's machine gun and its pair of missile launchers: fire-rate gating, limited
// ammunition shown on the cockpit, and the projectiles sent off. Fired by the cockpit's fire
// buttons, and by the mouse on the keyboard-and-mouse scheme. The most recently woken one is
// the helicopter's current weapon controller.
class GunController : public engine::Behaviour {
public:
    static inline engine::Ref<GunController> Instance;

    engine::Ref<engine::GameObject> Bullet_Machinegun;
    engine::Ref<engine::Transform> FiringPoint_Machinegun;
    float LastTime_Machinegun_Fire = 0;
    float Machinegun_Firing_Interval = 0;
    engine::AudioClip AudioClip_Machinegun_Fire;
    engine::Ref<engine::GameObject> Bullet_Missile;
    std::vector<engine::Ref<engine::Transform>> FiringPoints_Missiles;
    float LastTime_Missile_Fire = 0;
    float Missile_Firing_Interval = 0;
    int Missile_Firing_Point_Index = 0;
    engine::AudioClip AudioClip_Missile_Fire;
    std::vector<engine::Ref<engine::ParticleSystem>> Particle_Missile_Firing_Explosion;
    int Ammo_Machinegun = 240;
    int Ammo_Missile = 20;
    engine::Ref<engine::AudioSource> AudioSource_Gun;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    void Fire_MachineGun();
    void Fire_Missile();
    void FiringProcess();
    void Add_Ammo_MachineGun(int Amount, const engine::AudioClip& clip);
    void Add_Ammo_Missile(int Amount, const engine::AudioClip& clip);

    static void describe(engine::Describe<GunController>& d);

private:
    void playOnce(const engine::AudioClip& clip);

    // Rounds and missiles fired, launched again once ended.
    ProjectilePool bullets_, missiles_;
};
