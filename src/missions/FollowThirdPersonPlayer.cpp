/*
 * Moves a follower toward a point set relative to the player, turns it and picks its gait from the
 * player's speed. Start looks up the player's body and the model's animator, hooks up the howl
 * button and begins a short delay that resets followSpeed. Each frame Update measures the speed
 * once, hands it to the animation step and then moves the follower. The gait flags persist between
 * frames, so a change of gait reaches the animator once. A howl runs beside this as a timed
 * sequence of its own.
 */
#include "missions/FollowThirdPersonPlayer.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

using engine::Quaternion;
using engine::Vector3;

void FollowThirdPersonPlayer::Start() {
    // A playerRb set in the scene is kept only when there is no playerTransform; otherwise the
    // lookup replaces it.
    if (playerTransform) playerRb = playerTransform->GetComponent<engine::Rigidbody>();
    if (dogg) dogAnimator = dogg->GetComponent<engine::Animator>();
    if (howlButton) {
        showHowlButton(false);
        // The button may outlive the dog: the listener checks that the dog is still there.
        engine::Ref<FollowThirdPersonPlayer> self(this);
        howlButton->onClick.AddListener([self] {
            if (FollowThirdPersonPlayer* dog = self.get()) dog->PlayHowlAnimation();
        });
    }
    doggStop();
    StartCoroutine(LittleDelay());
}

void FollowThirdPersonPlayer::Update() {
    if (!playerTransform) return;
    // H presses the howl button while it is shown (the keyboard's way to it).
    if (howlButton && howlButton->gameObject().activeInHierarchy() && engine().hasInput() &&
        engine().input().GetKeyDown(engine::KeyCode::H))
        howlButton->Click();
    const float speed = playerRb ? playerRb->velocity().magnitude() : 0.0f;
    HandleDogAnimation(speed);
    FollowPlayerWithOffset(*playerTransform, speed);
}

// With the default thresholds 1 and 5, a speed of 3 walks, exactly 5 already runs, and exactly 1
// still counts as standing.
void FollowThirdPersonPlayer::HandleDogAnimation(float speed) {
    if (speed > walkSpeedThreshold) {
        idleTimer = 0;
        showHowlButton(false);
        if (speed < runSpeedThreshold) {
            if (!isWalking) {
                doggWalk();
                isWalking = true;
                isRunning = false;
                doggRunStop();
            }
        } else if (!isRunning) {
            doggRun();
            isWalking = false;
            isRunning = true;
            doggStop();
        }
        return;
    }
    // Standing time adds up only over consecutive slow frames, since a single faster frame resets
    // it. Until it reaches stopDuration the last gait goes on, so a one-second pause at the
    // default of 2 does not interrupt the walk.
    idleTimer += engine().time().deltaTime();
    if (idleTimer >= stopDuration) {
        if (isWalking || isRunning) {
            doggStop();
            doggRunStop();
            isWalking = false;
            isRunning = false;
        }
        showHowlButton(true);
    }
}

void FollowThirdPersonPlayer::FollowPlayerWithOffset(engine::Transform& player, float /*speed*/) {
    const float deltaTime = engine().time().deltaTime();
    // Rotating the offset first makes it follow the player's heading: the default (0, 0, -2) is
    // two units behind whichever way the player faces.
    const Vector3 target = player.position() + player.rotation() * offset;
    // At 0.02 s a frame and followSpeed 1 this covers 2% of the remaining gap. The clamp keeps a
    // long frame from carrying the dog past the target.
    const float t = engine::Mathf::Clamp(deltaTime * followSpeed, 0.0f, 1.0f);
    transform().setPosition(Vector3::Lerp(transform().position(), target, t));

    // The -0.1 margin keeps a slight backward drift from flipping the dog; without a body the flag
    // keeps its value.
    if (playerRb) isFlipped = Vector3::Dot(playerRb->velocity(), player.forward()) < -0.1f;
    const Vector3 facing = isFlipped ? -player.forward() : player.forward();
    const Quaternion targetRotation = Quaternion::LookRotation(facing, Vector3::up());
    transform().setRotation(
        Quaternion::Slerp(transform().rotation(), targetRotation, deltaTime * rotateSpeed));

    if (!dogg) return;
    Vector3 scale = dogg->transform().localScale();
    // Taking the absolute value first makes this repeatable: 1.5 becomes -1.5 and stays there on
    // later flipped frames instead of alternating.
    scale.x = isFlipped ? -std::fabs(scale.x) : std::fabs(scale.x);
    dogg->transform().setLocalScale(scale);
}

void FollowThirdPersonPlayer::PlayHowlAnimation() {
    showHowlButton(false);
    setBool("Howl", true);
    if (wolfsound) wolfsound->Play();
    StartCoroutine(ReturnToIdleAfterHowl());
}

void FollowThirdPersonPlayer::doggWalk() {
    setBool("Walk", true);
}
void FollowThirdPersonPlayer::doggStop() {
    setBool("Walk", false);
}
void FollowThirdPersonPlayer::doggRun() {
    setBool("Run", true);
}
void FollowThirdPersonPlayer::doggRunStop() {
    setBool("Run", false);
}

engine::Sequence FollowThirdPersonPlayer::LittleDelay() {
    co_await engine::wait(0.1f);
    // Replaces whatever followSpeed the scene set, so that value counts only until this delay
    // ends.
    followSpeed = 1;
}

engine::Sequence FollowThirdPersonPlayer::ReturnToIdleAfterHowl() {
    co_await engine::wait(3.0f);
    setBool("Howl", false);
    doggStop();
}

void FollowThirdPersonPlayer::setBool(const char* parameter, bool on) {
    if (dogAnimator) dogAnimator->SetBool(parameter, on);
}

void FollowThirdPersonPlayer::showHowlButton(bool on) {
    if (howlButton) howlButton->gameObject().SetActive(on);
}

void FollowThirdPersonPlayer::describe(engine::Describe<FollowThirdPersonPlayer>& d) {
    using Dog = FollowThirdPersonPlayer;
    d.field("dogg", &Dog::dogg)
        .field("playerTransform", &Dog::playerTransform)
        .field("walkSpeedThreshold", &Dog::walkSpeedThreshold)
        .field("runSpeedThreshold", &Dog::runSpeedThreshold)
        .field("stopDuration", &Dog::stopDuration)
        .field("isWalking", &Dog::isWalking)
        .field("isRunning", &Dog::isRunning)
        .field("idleTimer", &Dog::idleTimer)
        .field("offset", &Dog::offset)
        .field("followSpeed", &Dog::followSpeed)
        .field("rotateSpeed", &Dog::rotateSpeed)
        .field("playerRb", &Dog::playerRb)
        .field("isFlipped", &Dog::isFlipped)
        .field("howlButton", &Dog::howlButton)
        .field("dogAnimator", &Dog::dogAnimator)
        .field("wolfsound", &Dog::wolfsound)
        .command("PlayHowlAnimation", &Dog::PlayHowlAnimation)
        .command("HandleDogAnimation", &Dog::HandleDogAnimation)
        .command("doggWalk", &Dog::doggWalk)
        .command("doggStop", &Dog::doggStop)
        .command("doggRun", &Dog::doggRun)
        .command("doggRunStop", &Dog::doggRunStop);
}

ENGINE_REGISTER_COMPONENT(FollowThirdPersonPlayer);
