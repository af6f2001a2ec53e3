#pragma once

#include "platform/core/Core.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
class Rigidbody;
}  // namespace engine

// The dog that walks behind the on-foot character: it keeps its place behind the character,
// faces the character's way (back and mirrored while the character backs up), walks or runs
// with the character's speed, and after a while standing offers the howl button.
class FollowThirdPersonPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> dogg;  // the model with its animator; mirrored by x scale
    engine::Ref<engine::Transform> playerTransform;
    float walkSpeedThreshold = 1;  // m/s
    float runSpeedThreshold = 5;   // m/s
    float stopDuration = 2;        // s standing before the howl button shows
    bool isWalking = false;
    bool isRunning = false;
    float idleTimer = 0;
    engine::Vector3 offset{0, 0, -2};  // in the character's own axes
    float followSpeed = 5;             // per second; 1 once the dog has settled at start
    float rotateSpeed = 5;             // per second
    engine::Ref<engine::Rigidbody> playerRb;
    bool isFlipped = false;
    engine::Ref<engine::Button> howlButton;
    engine::Ref<engine::Animator> dogAnimator;
    engine::Ref<engine::AudioSource> wolfsound;

    void Start() override;
    void Update() override;

    void PlayHowlAnimation();
    void HandleDogAnimation(float speed);
    // speed is passed along for symmetry with HandleDogAnimation; placing does not need it.
    void FollowPlayerWithOffset(engine::Transform& player, float speed);
    void doggWalk();
    void doggStop();
    void doggRun();
    void doggRunStop();

    engine::Sequence LittleDelay();
    engine::Sequence ReturnToIdleAfterHowl();

    static void describe(engine::Describe<FollowThirdPersonPlayer>& d);

private:
    void setBool(const char* parameter, bool on);
    void showHowlButton(bool on);
};
