#pragma once

#include <vector>

#include "helicopter/ProjectilePool.h"
#include "platform/core/Core.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

// An enemy ground unit: patrols its points on the navigation mesh, and while the helicopter
// is within range turns its launcher toward it and fires aimed missiles; when its health runs
// out it breaks apart into debris and leaves the radar.
class EnemyAI : public engine::Behaviour {
public:
    int Health = 100;
    float Range = 200;
    float Firing_Interval = 5;
    float LastFiring_Time = 0;
    engine::Ref<engine::GameObject> EnemyMissile;
    engine::Ref<engine::Transform> Firing_Point;
    engine::Ref<engine::Transform> MissileLauncher;
    bool isExploded = false;
    engine::Ref<engine::GameObject> SpritePointer;
    engine::Ref<engine::Collider> MainCollider;
    std::vector<engine::Ref<engine::Collider>> colliders;
    std::vector<engine::Ref<engine::Transform>> PatrollingPoints;
    bool isPatrolling = false;
    engine::Ref<engine::Transform> target;
    float LastTimeDecision = -31;
    float DecisionPeriod = 30;
    engine::Ref<engine::NavMeshAgent> agent;
    float Accuracy = 5;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void GetDamage(int Damage);
    void FireProcess();
    void FollowProcess();

    static void describe(engine::Describe<EnemyAI>& d);

private:
    bool engaging() const;
    void arrive();
    void decide();
    void breakApart();
    void readyMissiles();

    ProjectilePool missiles_;
};
