/*
 * Runs FollowThirdPersonPlayer frame by frame beside a character moved by its rigidbody, and
 * checks the animation flags, the howl button and sound, the mirroring and the position the dog
 * settles in. The fixture hangs a model with an animator below the dog; tests then set a velocity
 * on the character's body and let simulated time pass. The table tests build a fresh world for
 * each row, so no timer or flag carries over. The last test gets the same wiring from scene JSON
 * instead of from assignments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "missions/FollowThirdPersonPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/SceneBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Frames of a quarter second add up exactly, so the idle timer reaches 2 on a known frame.
constexpr float kQuarter = 0.25f;

class FollowThirdPersonPlayerTest : public ::testing::Test {
protected:
    FollowThirdPersonPlayerTest() {
        body = &world.add<engine::Rigidbody>(player);
        // Gravity would add downward speed at each physics step, and the velocity would no longer
        // be the one the test set.
        body->useGravity = false;
        auto& animator = world.add<engine::Animator>(model);
        for (const char* name : {"Walk", "Run", "Howl"})
            animator.controller.parameters.push_back(
                {name, engine::AnimatorParameterType::Bool, 0, 0, false});
        // Silent at start, so that isPlaying() after a click is the result of that click.
        sound.playOnAwake = false;
        sound.clip = {"howl", 4.0f, ""};
        // These references are set before the first frame because start-up uses them to find the
        // character's body and the model's animator.
        dog.dogg = &model;
        dog.playerTransform = &player.transform();
        dog.howlButton = &howl;
        dog.wolfsound = &sound;
        // Two units behind a character that stands at the origin facing +z, so the dog begins in
        // its resting place.
        dog.transform().setPosition(Vector3(0, 0, -2));
    }

    bool parameter(const char* name) {
        return model.GetComponent<engine::Animator>()->GetBool(name);
    }
    bool howlShown() const { return howl.gameObject().activeSelf(); }
    // The character moves at this velocity from the next physics step on.
    void move(Vector3 velocity) { body->setVelocity(velocity); }

    // Declaration order is initialisation order: the other members are made in world, and wolf has
    // to exist before the model, the sound and the dog component are attached to it.
    TestWorld world;
    GameObject& player = world.object("Man");
    engine::Rigidbody* body = nullptr;
    GameObject& wolf = world.object("Wolf");
    GameObject& model = world.object("Model", &wolf);
    engine::Button& howl = world.make<engine::Button>("HowlButton");
    engine::AudioSource& sound = world.add<engine::AudioSource>(wolf);
    FollowThirdPersonPlayer& dog = world.add<FollowThirdPersonPlayer>(wolf);
};

TEST_F(FollowThirdPersonPlayerTest, StartFindsItsPartsHidesTheButtonAndSettlesAfterATenth) {
    world.frame();
    EXPECT_EQ(dog.playerRb.get(), body);
    EXPECT_EQ(dog.dogAnimator.get(), model.GetComponent<engine::Animator>());
    EXPECT_FALSE(howlShown());
    EXPECT_FALSE(parameter("Walk"));
    // The follow rate is 5 for the first tenth of a second and 1 after that. A test that depends
    // on rate 1 has to let this time pass first.
    EXPECT_EQ(dog.followSpeed, 5);
    world.advance(0.1f);
    EXPECT_EQ(dog.followSpeed, 1);
}

TEST_F(FollowThirdPersonPlayerTest, SpeedPicksIdleWalkOrRunAtTheThresholds) {
    struct Case {
        float speed;
        bool walking, running;
    };
    // The rows sit on both limits. A speed of exactly 1 is still idle while 1.01 walks, and 4.9
    // still walks while exactly 5 runs, so swapping a strict comparison for an inclusive one fails
    // a row.
    const Case cases[] = {{0.5f, false, false}, {1.0f, false, false}, {1.01f, true, false},
                          {4.9f, true, false},  {5.0f, false, true},  {9.0f, false, true}};
    for (const Case& c : cases) {
        // Stopping takes two seconds of standing still, so with one shared follower the result of
        // a row would depend on the row before it.
        TestWorld fresh;
        GameObject& man = fresh.object("Man");
        auto& rb = fresh.add<engine::Rigidbody>(man);
        rb.useGravity = false;
        GameObject& puppy = fresh.object("Model");
        auto& animator = fresh.add<engine::Animator>(puppy);
        for (const char* name : {"Walk", "Run", "Howl"})
            animator.controller.parameters.push_back(
                {name, engine::AnimatorParameterType::Bool, 0, 0, false});
        auto& follower = fresh.make<FollowThirdPersonPlayer>("Wolf");
        follower.dogg = &puppy;
        follower.playerTransform = &man.transform();
        fresh.frame();
        rb.setVelocity(Vector3(0, 0, c.speed));
        // The velocity takes effect at the next physics step, so a few frames have to pass before
        // the flags are read.
        fresh.frames(3);
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(follower.isWalking, c.walking);
        EXPECT_EQ(follower.isRunning, c.running);
        EXPECT_EQ(animator.GetBool("Walk"), c.walking);
        EXPECT_EQ(animator.GetBool("Run"), c.running);
    }
}

TEST_F(FollowThirdPersonPlayerTest, WalkAndRunSwitchDirectlyAndStopAfterStandingTwoSeconds) {
    world.frame();
    move(Vector3(0, 0, 3));
    world.frames(2);
    EXPECT_TRUE(parameter("Walk"));
    move(Vector3(0, 0, 6));
    world.frames(2);
    EXPECT_TRUE(parameter("Run"));
    EXPECT_FALSE(parameter("Walk"));
    // Dropping from 6 to 2 goes straight from run to walk. The two-second wait applies to
    // stopping, not to a change of gait.
    move(Vector3(0, 0, 2));
    world.frames(2);
    EXPECT_TRUE(parameter("Walk"));
    EXPECT_FALSE(parameter("Run"));

    move(Vector3::zero());
    // Seven quarter seconds make 1.75, one frame short of the limit. The eighth brings the timer
    // to exactly 2.0, which clears the walk and shows the button in the same frame.
    world.frames(7, kQuarter);
    EXPECT_FLOAT_EQ(dog.idleTimer, 1.75f);
    EXPECT_TRUE(dog.isWalking) << "still walking at 1.75 s";
    EXPECT_FALSE(howlShown());
    world.frame(kQuarter);
    EXPECT_FLOAT_EQ(dog.idleTimer, 2.0f);
    EXPECT_FALSE(dog.isWalking);
    EXPECT_FALSE(parameter("Walk"));
    EXPECT_FALSE(parameter("Run"));
    EXPECT_TRUE(howlShown()) << "shown on the frame the timer reaches 2";

    move(Vector3(0, 0, 3));
    world.frames(2);
    EXPECT_FALSE(howlShown()) << "moving hides it again";
    // Moving sets the timer back to 0, so the next pause has to last the full two seconds again.
    EXPECT_EQ(dog.idleTimer, 0);
}

TEST_F(FollowThirdPersonPlayerTest, HowlButtonPlaysTheHowlForThreeSeconds) {
    // Longer than the two-second idle wait, so the button is there to be clicked.
    world.advance(2.5f);
    ASSERT_TRUE(howlShown());
    ASSERT_TRUE(howl.Click());
    EXPECT_FALSE(howlShown());
    EXPECT_TRUE(parameter("Howl"));
    EXPECT_TRUE(sound.isPlaying());
    world.frame();
    EXPECT_TRUE(howlShown()) << "standing still shows it again on the next frame";
    // With the single frame before it, this reaches about 2.92 s after the click, just inside the
    // three seconds. The next 0.2 s ends at about 3.12 s, past the reset.
    world.advance(2.9f);
    EXPECT_TRUE(parameter("Howl"));
    world.advance(0.2f);
    EXPECT_FALSE(parameter("Howl"));
    EXPECT_FALSE(parameter("Walk"));
}

TEST_F(FollowThirdPersonPlayerTest, FirstOfTwoOverlappingHowlsToEndClearsIt) {
    world.advance(2.5f);
    dog.PlayHowlAnimation();
    world.advance(1.0f);
    // Starts a second reset without cancelling the first. Counted from the first howl, the resets
    // are due at 3 s and 4 s.
    dog.PlayHowlAnimation();
    // The clock now stands at 3.1 s. The first reset has cleared the flag although the second howl
    // is just 2.1 s old.
    world.advance(2.1f);
    EXPECT_FALSE(parameter("Howl")) << "the first reset ends at 3 s";
    // Raised by hand so that the second reset has something to clear. The next check comes at 4.1
    // s.
    dog.dogAnimator->SetBool("Howl", true);
    world.advance(1.0f);
    EXPECT_FALSE(parameter("Howl")) << "and the second one a second later";
}

TEST_F(FollowThirdPersonPlayerTest, DeactivatingTheDogAbandonsAPendingHowlReset) {
    world.advance(2.5f);
    dog.PlayHowlAnimation();
    world.advance(1.0f);
    // The reset was due at 3 s, while the dog is inactive, and does not run. On reactivation 4 s
    // have passed since the howl and the flag is still set.
    wolf.SetActive(false);
    world.advance(3.0f);
    wolf.SetActive(true);
    world.frame();
    EXPECT_TRUE(parameter("Howl"));
}

TEST_F(FollowThirdPersonPlayerTest, BackingUpFasterThanATenthFlipsAndMirrorsTheDog) {
    struct Case {
        float along;  // velocity along the character's facing
        bool flipped;
    };
    // The limit is a velocity of -0.1 along the facing: -0.5 flips the dog, -0.05 is backwards but
    // too slow, and 0.5 is forwards.
    for (const Case& c : {Case{-0.5f, true}, Case{-0.05f, false}, Case{0.5f, false}}) {
        TestWorld fresh;
        GameObject& man = fresh.object("Man");
        auto& rb = fresh.add<engine::Rigidbody>(man);
        rb.useGravity = false;
        GameObject& wolfObject = fresh.object("Wolf");
        GameObject& puppy = fresh.object("Model", &wolfObject);
        // A scale other than 1 shows that mirroring keeps the size and changes just the sign of x:
        // 2 becomes -2 while y and z stay 2.
        puppy.transform().setLocalScale(Vector3(2, 2, 2));
        auto& follower = fresh.add<FollowThirdPersonPlayer>(wolfObject);
        // The howl button and sound stay unset, so the follower also has to run without them. At
        // these speeds it stands idle past the two seconds after which a button would be shown.
        follower.dogg = &puppy;
        follower.playerTransform = &man.transform();
        fresh.frame();
        rb.setVelocity(Vector3(0, 0, c.along));
        fresh.advance(3.0f);
        SCOPED_TRACE(c.along);
        EXPECT_EQ(follower.isFlipped, c.flipped);
        EXPECT_EQ(puppy.transform().localScale(), Vector3(c.flipped ? -2.0f : 2.0f, 2, 2));
        const Vector3 facing = wolfObject.transform().forward();
        EXPECT_NEAR(facing.z, c.flipped ? -1.0f : 1.0f, 0.01f);
    }
}

TEST_F(FollowThirdPersonPlayerTest, WithoutABodyTheDogNeverMovesOnButOffersTheHowl) {
    GameObject& bodiless = world.object("Mannequin");
    // Swapped before the first frame, so start-up looks for a body on an object that has none.
    dog.playerTransform = &bodiless.transform();
    // Set by hand, since without a body there is no velocity to derive it from. The mirroring and
    // the facing still have to obey the flag.
    dog.isFlipped = true;
    world.frame();
    ASSERT_EQ(dog.playerRb.get(), nullptr);
    // A missing body counts as standing still, so the idle timer runs and passes two seconds here.
    world.advance(2.0f);
    EXPECT_TRUE(howlShown());
    EXPECT_FALSE(dog.isWalking);
    EXPECT_FALSE(dog.isRunning);
    EXPECT_TRUE(dog.isFlipped) << "no body, no new flip state";
    EXPECT_LT(model.transform().localScale().x, 0);
    EXPECT_NEAR(wolf.transform().forward().z, -1, 0.01f) << "faces back while flipped";
}

TEST_F(FollowThirdPersonPlayerTest, KeepsItsPlaceInTheCharactersAxes) {
    player.transform().setRotation(Quaternion::Euler(0, 90, 0));
    // The dog starts at (0, 0, -2), about 2.83 units from its new place. Even at rate 1
    // throughout, five seconds leave roughly 2.83 × e^-5 ≈ 0.02 of that, inside the 0.05
    // tolerance.
    world.advance(5.0f);
    // Two units behind a character facing +x is two units towards -x.
    EXPECT_NEAR(Vector3::Distance(wolf.transform().position(), Vector3(-2, 0, 0)), 0, 0.05f);
    EXPECT_NEAR(wolf.transform().forward().x, 1, 0.01f);
}

TEST_F(FollowThirdPersonPlayerTest, ReactivatedFarAwayItSlidesBackAtRateOne) {
    // Gets past the first tenth of a second, so the rate is already 1. Reactivation must not bring
    // back rate 5: x would then be near 0.05 after a second instead of about 3.65.
    world.advance(0.5f);
    wolf.SetActive(false);
    wolf.transform().setPosition(Vector3(10, 0, -2));
    wolf.SetActive(true);
    world.advance(1.0f);
    // At rate 1 each frame closes dt of the remaining distance: (1 - dt)^60 ≈ e^-1 after 1 s.
    const float expected = 10.0f * std::pow(1.0f - TestWorld::kFrame, 60.0f);
    EXPECT_NEAR(wolf.transform().position().x, expected, 0.02f);
}

// The dog as the gameplay scene lays it out: the model with its animator below the dog, the
// howl sound on the dog, the howl button on the character's canvas.
constexpr const char* kDogScene = R"({"objects": [
  {"id": "character", "name": "Character", "tag": "Player", "components": [
    {"type": "Rigidbody", "fields": {"useGravity": false}}]},
  {"id": "wolf", "name": "Dog", "tag": "Dog", "components": [
    {"type": "FollowThirdPersonPlayer", "fields": {"dogg": "#dogmodel",
      "playerTransform": "#character", "howlButton": "#howlbtn", "wolfsound": "#wolf"}},
    {"type": "AudioSource", "fields": {"playOnAwake": false,
      "clip": {"name": "DogHowl", "length": 3.0, "synth": "saw 300 decay 1.5"}}}],
   "children": [
    {"id": "dogmodel", "name": "DogModel", "components": [{"type": "Animator", "fields": {
      "controller": {"parameters": [{"name": "Walk", "type": "Bool"}, {"name": "Run", "type": "Bool"},
                                    {"name": "Howl", "type": "Bool"}]}}}]}]},
  {"id": "mancanvas", "name": "CharacterCanvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "howlbtn", "name": "HowlButton", "components": [
      {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}
]})";

// The "#id" links in the JSON replace the fixture's assignments. One click can set Howl on the
// model and start the sound on the dog only if the button, the model and the audio source were all
// resolved to the right objects.
TEST(FollowThirdPersonPlayerSceneTest, SceneLayoutWiresTheDogUp) {
    TestWorld world;
    world.addScene("Dog", [](engine::Scene& scene) {
        engine::SceneBuilder::build(engine::SceneFile::parse(kDogScene, "Dog.json"), scene);
    });
    world.engine().scenes().loadImmediately("Dog");
    world.advance(2.1f);
    engine::GameObject* button = world.scene().Find("CharacterCanvas/HowlButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeSelf());
    ASSERT_TRUE(button->GetComponent<engine::Button>()->Click());
    auto* animator = world.scene().Find("Dog/DogModel")->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetBool("Howl"));
    EXPECT_TRUE(world.scene().Find("Dog")->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_EQ(world.log().count(engine::LogLevel::Warning), 0);
}

}  // namespace
