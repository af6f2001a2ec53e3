/*
 * Plays a hand-set bicycle state to the sounds component and checks the loop volumes, the pitches
 * and the number of one-shots. The fixture wires a switched-off controller, two jointed wheels and
 * five named sources. Tests then write the controller's fields, set a speed with roll() or put a
 * force on a wheel with load(), and run frames of one physics step each so that the component
 * reacts. The engine reports sound operations to the log, where they are counted by object name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bicycle/BicycleController.h"
#include "bicycle/BicycleSounds.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/RecordedEvents.h"
#include "support/TestWorld.h"

using engine::AudioSource;
using engine::GameObject;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

constexpr float kFrame = 0.02f;  // one physics step a frame

// Counts the one-shots each source starts.
class SoundLog : public testing_support::RecordedEvents {
public:
    // Other operations, such as those of the loops, are dropped, so the list holds one-shots
    // alone, in the order they were started.
    void sound(const GameObject& object, std::string_view operation) override {
        if (operation == "oneshot") plays.push_back(object.name);
    }
    int count(const std::string& name) const {
        int found = 0;
        for (const std::string& play : plays) found += play == name;
        return found;
    }
    std::vector<std::string> plays;
};

// A bicycle whose state the test sets: its controller is switched off so that nothing else
// writes it, the frame floats at a set velocity, and each wheel hangs on its joint from the
// world, so that the joint carries the wheel's weight as the force the test asks for.
class BicycleSoundsTest : public ::testing::Test {
protected:
    BicycleSoundsTest() {
        world.engine().setEvents(&log);
        GameObject& frame = world.object("Frame");
        engine::Rigidbody& body = world.add<engine::Rigidbody>(frame);
        body.useGravity = false;
        controller = &world.add<BicycleController>(frame);
        controller->setEnabled(false);
        // Cleared after the controller is switched off, because switching off parks the body as
        // kinematic, and roll() needs a body that moves by its velocity.
        body.isKinematic = false;
        controller->rb = &body;
        controller->fWheelRb = &wheel("FrontWheel", controller->fPhysicsWheelConfigJoint);
        controller->rWheelRb = &wheel("RearWheel", controller->rPhysicsWheelConfigJoint);

        GameObject& audio = world.object("Audio");
        sounds = &world.add<BicycleSounds>(audio);
        sounds->pedallingAudioSource = &source("Pedalling");
        sounds->freeWheelAudioSource = &source("FreeWheel");
        sounds->bodyHitAudioSource = &source("BodyHit");
        sounds->tyreHitFAudioSource = &source("TyreHitF");
        sounds->tyreHitRAudioSource = &source("TyreHitR");
    }
    // The log is declared after the world and so is destroyed before it. Detaching it here keeps
    // the world from reporting to a dead object during its own teardown.
    ~BicycleSoundsTest() override { world.engine().setEvents(nullptr); }

    // Fills the controller's joint reference passed in and returns the body. Without gravity the
    // locked joint has nothing to carry, so a wheel stays silent until load() is called on it.
    engine::Rigidbody& wheel(const char* name, engine::Ref<engine::ConfigurableJoint>& joint) {
        GameObject& made = world.object(name);
        engine::Rigidbody& body = world.add<engine::Rigidbody>(made);
        body.useGravity = false;
        auto& hinge = world.add<engine::ConfigurableJoint>(made);
        hinge.xMotion = hinge.yMotion = hinge.zMotion = engine::ConfigurableJointMotion::Locked;
        joint = &hinge;
        return body;
    }
    AudioSource& source(const char* name) {
        AudioSource& made = world.make<AudioSource>(name);
        made.clip = {std::string(name), 0.3f, ""};
        return made;
    }
    // The front (and rear) joint settles to carrying this force.
    void load(engine::Rigidbody& wheel, float force) {
        // Weight is mass times gravity, so dividing gives the wanted force whatever the world's
        // gravity is. With a magnitude of 10, a force of 800 would need a mass of 80.
        wheel.mass = force / world.scene().system<engine::PhysicsWorld>().gravity().magnitude();
        wheel.useGravity = true;
    }
    void roll(float speed) { controller->rb->setVelocity({0, 0, speed}); }
    AudioSource& pedalling() { return *sounds->pedallingAudioSource; }
    AudioSource& freeWheel() { return *sounds->freeWheelAudioSource; }

    TestWorld world;
    SoundLog log;
    BicycleController* controller = nullptr;
    BicycleSounds* sounds = nullptr;
};

// The second source is assigned on purpose: start-up must replace it with the first one on the
// same object. The bicycle is found without being assigned at all.
TEST_F(BicycleSoundsTest, StartTakesTheFirstSourceOnEachLoopsObjectAndTheBicycle) {
    GameObject& loops = world.object("Loops");
    AudioSource& first = world.add<AudioSource>(loops);
    AudioSource& second = world.add<AudioSource>(loops);
    sounds->pedallingAudioSource = &second;
    world.frame(kFrame);
    EXPECT_EQ(sounds->pedallingAudioSource.get(), &first);
    EXPECT_EQ(sounds->bicycleController.get(), controller);
}

// The state to set, the volumes to start from, and what to expect after one frame and after 100
// more, which is two seconds.
struct RollingCase {
    const char* name;
    float speed;
    float raw;  // rawCustomAccelerationAxis
    float axis;
    bool airborne;
    float pedallingStart, freeWheelStart;
    float pedallingAfterOneFrame, freeWheelAfterOneFrame;
    float pedallingAfterTwoSeconds, freeWheelAfterTwoSeconds;
    float pedallingPitch, freeWheelPitch;
};

TEST_F(BicycleSoundsTest, RollingLoopsFollowSpeedAndThrottle) {
    // The fades can be read from the one-frame values at 0.02 s. When coasting, pedalling goes
    // from 1 to 0.98, a fall of 1 per second down to 0.2, and the free wheel goes from 0 to 0.04,
    // a rise of 2 per second. The pitch of the loop in use fits 1 + speed / 20: speed 6 gives 1.3
    // and speed 10 gives 1.5. At walking pace both loops go straight to 0.25 at normal pitch.
    const RollingCase cases[] = {
        {"walking pace", 1, 1, 1, false, 1, 1, 0.25f, 0.25f, 0.25f, 0.25f, 1, 1},
        {"coasting", 6, 0, 0, false, 1, 0, 0.98f, 0.04f, 0.2f, 1, 1, 1.3f},
        {"pedalling", 10, 1, 1, false, 0.5f, 1, 1, 0.96f, 1, 0, 1.5f, 1},
        {"pedalling in the air", 10, 1, 1, true, 1, 0.5f, 0.98f, 0.54f, 0.2f, 1, 1, 1.5f},
    };
    world.frame(kFrame);  // start-up
    for (const RollingCase& c : cases) {
        SCOPED_TRACE(c.name);
        controller->rawCustomAccelerationAxis = c.raw;
        controller->customAccelerationAxis = c.axis;
        controller->isAirborne = c.airborne;
        // The cases share the same sources, so volumes and pitches are reset each time; otherwise
        // a case would begin where the one before it ended.
        pedalling().setVolume(c.pedallingStart);
        freeWheel().setVolume(c.freeWheelStart);
        pedalling().setPitch(1);
        freeWheel().setPitch(1);
        roll(c.speed);
        world.frame(kFrame);
        EXPECT_NEAR(pedalling().volume(), c.pedallingAfterOneFrame, 1e-4f);
        EXPECT_NEAR(freeWheel().volume(), c.freeWheelAfterOneFrame, 1e-4f);
        world.frames(100, kFrame);
        EXPECT_NEAR(pedalling().volume(), c.pedallingAfterTwoSeconds, 1e-4f);
        EXPECT_NEAR(freeWheel().volume(), c.freeWheelAfterTwoSeconds, 1e-4f);
        EXPECT_NEAR(pedalling().pitch(), c.pedallingPitch, 1e-4f);
        EXPECT_NEAR(freeWheel().pitch(), c.freeWheelPitch, 1e-4f);
    }
}

TEST_F(BicycleSoundsTest, ATyreKnockPlaysOnceASecond) {
    load(*controller->fWheelRb, 800);
    world.frames(3, kFrame);
    EXPECT_EQ(log.count("TyreHitF"), 1);
    const AudioSource& tyre = *sounds->tyreHitFAudioSource;
    // The expected values fit force / 1000 for pitch and force / 5000 for volume: 800 gives 0.8
    // and 0.16. The tolerance leaves room for a joint force that is still settling.
    EXPECT_NEAR(tyre.pitch(), 0.8f, 2e-3f);
    EXPECT_NEAR(tyre.volume(), 0.16f, 1e-3f);
    EXPECT_EQ(log.count("BodyHit"), 0) << "800 is below the body's threshold";
    EXPECT_EQ(log.count("TyreHitR"), 0);
    // The wheel stays loaded, so only the cool-down limits the knocks. After 3 + 46 frames 0.98 s
    // have passed and there is still one; five more bring it to 1.08 s and the second one plays.
    world.frames(46, kFrame);
    EXPECT_EQ(log.count("TyreHitF"), 1) << "cooling down for a second";
    world.frames(5, kFrame);
    EXPECT_EQ(log.count("TyreHitF"), 2);
    EXPECT_GT(sounds->fHitCoolDown, 0.85f) << "cooling again";
}

TEST_F(BicycleSoundsTest, AHardFrontKnockAlsoShakesTheBodyInTheSameFrame) {
    load(*controller->fWheelRb, 2500);
    load(*controller->rWheelRb, 600);
    // Stops in the first frame that plays anything, so the counts below all belong to that one
    // frame.
    for (int frame = 0; frame < 5 && log.plays.empty(); ++frame) world.frame(kFrame);
    ASSERT_EQ(log.count("TyreHitF"), 1);
    EXPECT_EQ(log.count("BodyHit"), 1);
    EXPECT_EQ(log.count("TyreHitR"), 1);
    // The tyre's values are capped: 2500 would give a pitch of 2.5 and a volume of 0.5, but they
    // stop at 1.5 and 0.2. The body's pitch does reach 2.5.
    EXPECT_NEAR(sounds->tyreHitFAudioSource->pitch(), 1.5f, 1e-4f);
    EXPECT_NEAR(sounds->tyreHitFAudioSource->volume(), 0.2f, 1e-4f);
    EXPECT_NEAR(sounds->bodyHitAudioSource->pitch(), 2.5f, 5e-3f);
    EXPECT_NEAR(sounds->bodyHitAudioSource->volume(), 1, 1e-4f);
}

TEST_F(BicycleSoundsTest, AChargedHopHoldsTheTyresBackButNotTheBody) {
    controller->bunnyHopInputState = 1;
    load(*controller->fWheelRb, 2000);
    world.frames(30, kFrame);
    EXPECT_EQ(log.count("TyreHitF"), 0);
    EXPECT_EQ(log.count("BodyHit"), 1);
    controller->bunnyHopInputState = 0;
    // Eight frames are 0.16 s, still inside the block; three more make 0.22 s, and the waiting
    // knock is heard. The timer then rests at exactly 0 instead of running below it.
    world.frames(8, kFrame);  // the block lasts a further 0.2 s from the last charged frame
    EXPECT_EQ(log.count("TyreHitF"), 0);
    world.frames(3, kFrame);
    EXPECT_EQ(log.count("TyreHitF"), 1);
    EXPECT_EQ(sounds->hopCoolDown, 0);
}

}  // namespace
