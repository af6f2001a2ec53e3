/*
 * These tests cover sequences, the coroutines that a behaviour starts and the engine resumes frame
 * by frame, and the time settings that drive them. The sequences under test note their progress in
 * lists and counters, and a guard inside their bodies counts how many are alive. The first part
 * checks starting, nesting, stopping and order. The second runs waits under different time scales,
 * and the last checks how long frames and bad settings are handled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Counts live coroutine frames: a frame that is never destroyed, or destroyed twice, shows.
int liveFrames = 0;
// Placed first in a coroutine body, it counts from the moment the body begins until the body ends
// or its frame is destroyed. A sequence that is refused before it begins is therefore not counted.
struct FrameGuard {
    FrameGuard() { ++liveFrames; }
    ~FrameGuard() { --liveFrames; }
    // A default copy would lower the count when destroyed without having raised it.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
};

class Sequencer : public Behaviour {
public:
    std::vector<std::string> steps;
    int ticks = 0;

    Sequence tick() {
        FrameGuard guard;
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }

    // Awaits inner, so both frames are alive until inner is done. "outer ends" follows in the same
    // frame as "inner ends".
    Sequence outer() {
        FrameGuard guard;
        steps.push_back("outer begins");
        co_await inner();
        steps.push_back("outer ends");
    }

    Sequence inner() {
        FrameGuard guard;
        steps.push_back("inner begins");
        co_await nextFrame();
        steps.push_back("inner resumed");
        co_await nextFrame();
        steps.push_back("inner ends");
    }

    // The last step switches its own object off, as a car entry does with its character.
    Sequence switchOff() {
        FrameGuard guard;
        co_await nextFrame();
        steps.push_back("before");
        // The object goes inactive while this step is still running. The step is not cut short, so
        // "after" is recorded, but the wait that follows does not return.
        gameObject().SetActive(false);
        steps.push_back("after");
        co_await nextFrame();
        steps.push_back("never");
    }

    Sequence switchOffInside() {
        FrameGuard guard;
        co_await switchOff();
        steps.push_back("never outer");
    }

    // Switches the object off before the nested sequence has begun. Inner must then not run at
    // all, so not even "inner begins" is recorded.
    Sequence switchOffThenNest() {
        FrameGuard guard;
        gameObject().SetActive(false);
        co_await inner();
        steps.push_back("never outer");
    }

    // Resumes at the waits of the given kind, noting when (in unscaled seconds) it finished.
    Sequence waitFor(Wait what, float* finishedAt) {
        // The result is written through a pointer, so the caller's variable has to outlive the
        // sequence or the sequence has to be stopped first.
        FrameGuard guard;
        co_await what;
        *finishedAt = engine().time().unscaledTime();
    }

    Sequence countFixedSteps(std::vector<std::int64_t>* seen) {
        FrameGuard guard;
        for (;;) {
            co_await fixedStep();
            // Notes the step number at each resumption, which would reveal a step that was skipped
            // or seen twice.
            seen->push_back(engine().time().fixedStepCount());
            steps.push_back("sequence");
        }
    }
    bool noteFixedUpdates = false;
    void FixedUpdate() override {
        if (noteFixedUpdates) steps.push_back("FixedUpdate");
    }

    // The label is taken by value because the coroutine keeps its parameters across waits, and a
    // reference to the caller's temporary string would dangle after the first one. After its last
    // entry the sequence waits once more, so it ends one frame later.
    Sequence say(std::string label, int times) {
        FrameGuard guard;
        for (int i = 0; i < times; ++i) {
            steps.push_back(label);
            co_await nextFrame();
        }
    }

    Sequence immediate() {
        FrameGuard guard;
        ++ticks;
        // Makes the function a coroutine even though it has no wait.
        co_return;
    }
};

// Starts a sequence from OnDisable or OnDestroy, which a dying object must refuse.
class LastWords : public Behaviour {
public:
    // Picks which of the two hooks tries to start the sequence.
    bool fromDisable = true;
    int ran = 0;
    // Endless, so if it were started its guard would stay in the count and give it away.
    Sequence speak() {
        FrameGuard guard;
        for (;;) {
            co_await nextFrame();
            ++ran;
        }
    }
    void OnDisable() override {
        if (fromDisable) StartCoroutine(speak());
    }
    void OnDestroy() override {
        if (!fromDisable) StartCoroutine(speak());
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override { liveFrames = 0; }
    // TearDown runs while the world still exists, so a test has to end its endless sequences
    // itself and cannot leave that to the world's destruction.
    void TearDown() override { EXPECT_EQ(liveFrames, 0) << "a coroutine frame was not destroyed"; }
    TestWorld world;
    Sequencer& sequencer = world.make<Sequencer>("sequencer");
};

// Starting runs the body to its first wait, giving 1 tick, and three frames make 4. Stopping
// destroys the frame at once, before another frame has run.
TEST_F(SequenceTest, SequenceRunsToItsFirstWaitAtOnceThenOnceAFrame) {
    const SequenceHandle handle = sequencer.StartCoroutine(sequencer.tick());
    EXPECT_NE(handle.id, 0u);
    EXPECT_EQ(sequencer.ticks, 1);
    world.frames(3);
    EXPECT_EQ(sequencer.ticks, 4);
    sequencer.StopCoroutine(handle);
    EXPECT_EQ(liveFrames, 0);
    world.frame();
    EXPECT_EQ(sequencer.ticks, 4);
}

TEST_F(SequenceTest, SequenceWithoutWaitsEndsAtOnce) {
    sequencer.StartCoroutine(sequencer.immediate());
    EXPECT_EQ(sequencer.ticks, 1);
    EXPECT_EQ(liveFrames, 0);
}

// A handle with id 0 means the start was refused. The body did not run, not even up to its first
// wait.
TEST_F(SequenceTest, InactiveObjectRefusesToStartASequence) {
    sequencer.gameObject().SetActive(false);
    const SequenceHandle handle = sequencer.StartCoroutine(sequencer.tick());
    EXPECT_EQ(handle.id, 0u);
    EXPECT_EQ(sequencer.ticks, 0);
    EXPECT_EQ(liveFrames, 0);
}

// One way to end a sequence. The name becomes the last part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct StopCase {
    const char* name;
    std::function<void(TestWorld&, Sequencer&)> stop;
};

class SequenceStopTest : public SequenceTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SequenceStopTest, SequenceEndsSilentlyAndItsFramesGo) {
    sequencer.StartCoroutine(sequencer.tick());
    sequencer.StartCoroutine(sequencer.outer());
    world.frame();
    ASSERT_EQ(liveFrames, 3);  // tick, outer and the inner it waits on
    const int ticks = sequencer.ticks;
    const std::vector<std::string> steps = sequencer.steps;
    // Tells later whether the component still exists. Some of the cases destroy it, and the plain
    // reference must not be read after that.
    const Ref<Sequencer> survivor = &sequencer;

    GetParam().stop(world, sequencer);
    // Destruction and scene loads take effect at the end of a frame, so the count is checked after
    // one has run.
    world.frame();
    EXPECT_EQ(liveFrames, 0);
    world.frames(3);
    if (survivor) {
        // Deactivated or stopped, not destroyed: nothing more ran.
        EXPECT_EQ(survivor->ticks, ticks);
        EXPECT_EQ(survivor->steps, steps);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stops, SequenceStopTest,
    ::testing::Values(
        StopCase{"Deactivation", [](TestWorld&, Sequencer& s) { s.gameObject().SetActive(false); }},
        StopCase{"ParentDeactivation",
                 [](TestWorld& w, Sequencer& s) {
                     // The object itself stays switched on here; it goes inactive through its
                     // parent.
                     GameObject& parent = w.object("parent");
                     s.transform().SetParent(&parent.transform());
                     parent.SetActive(false);
                 }},
        StopCase{"Destruction",
                 [](TestWorld& w, Sequencer& s) { w.scene().Destroy(s.gameObject()); }},
        StopCase{"ComponentDestruction", [](TestWorld& w, Sequencer& s) { w.scene().Destroy(s); }},
        StopCase{"StopAll", [](TestWorld&, Sequencer& s) { s.StopAllCoroutines(); }},
        StopCase{"SceneLoad",
                 [](TestWorld& w, Sequencer&) {
                     w.addScene("Other");
                     w.engine().scenes().LoadScene("Other");
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Stopping by deactivation is final: the tick from the start remains the only one after the object
// is switched on again and two frames pass.
TEST_F(SequenceTest, ReactivationDoesNotResumeAStoppedSequence) {
    sequencer.StartCoroutine(sequencer.tick());
    sequencer.gameObject().SetActive(false);
    sequencer.gameObject().SetActive(true);
    world.frames(2);
    EXPECT_EQ(sequencer.ticks, 1);
}

TEST_F(SequenceTest, StepThatDeactivatesItsObjectFinishesAndTheSequenceEndsAtItsNextWait) {
    sequencer.StartCoroutine(sequencer.switchOff());
    world.frame();
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(liveFrames, 0);
    // Switching the object on again must not bring the ended sequence back, so the steps stay the
    // same over two more frames.
    sequencer.gameObject().SetActive(true);
    world.frames(2);
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"before", "after"}));
}

// The nested sequence stops its own object, and the one awaiting it must end too, rather than go
// on as if the inner one had completed.
TEST_F(SequenceTest, StepInsideANestedSequenceThatDeactivatesEndsTheWholeChain) {
    sequencer.StartCoroutine(sequencer.switchOffInside());
    world.frames(3);
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"before", "after"}));
}

// All of this happens inside StartCoroutine, before any frame has run.
TEST_F(SequenceTest, StoppedSequenceDoesNotStartTheSequenceItAwaitsNext) {
    sequencer.StartCoroutine(sequencer.switchOffThenNest());
    EXPECT_TRUE(sequencer.steps.empty());
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
    sequencer.StartCoroutine(sequencer.outer());
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"outer begins", "inner begins"}));
    world.frame();
    EXPECT_EQ(sequencer.steps.back(), "inner resumed");
    // Both the outer sequence and the inner one it waits on are alive at this point.
    EXPECT_EQ(liveFrames, 2);
    world.frame();
    EXPECT_EQ(sequencer.steps,
              (std::vector<std::string>{"outer begins", "inner begins", "inner resumed",
                                        "inner ends", "outer ends"}));
    EXPECT_EQ(liveFrames, 0);
}

// The stopped sequence keeps its single tick while the other reaches its end after two frames.
TEST_F(SequenceTest, StopCoroutineStopsOnlyThatSequence) {
    const SequenceHandle first = sequencer.StartCoroutine(sequencer.tick());
    sequencer.StartCoroutine(sequencer.outer());
    sequencer.StopCoroutine(first);
    world.frames(2);
    EXPECT_EQ(sequencer.ticks, 1);
    EXPECT_EQ(sequencer.steps.back(), "outer ends");
    sequencer.StopCoroutine(first);  // stale: nothing happens
}

// The start gives a, b, c, d. In the first frame b ends without an entry, leaving a, c, d; in the
// second d ends, leaving a, c; in the third both end. Filling b's place with the last sequence
// would have put d before c.
TEST_F(SequenceTest, SequencesResumeInTheOrderTheyStartedAfterOthersEnd) {
    sequencer.StartCoroutine(sequencer.say("a", 3));
    sequencer.StartCoroutine(sequencer.say("b", 1));
    sequencer.StartCoroutine(sequencer.say("c", 3));
    sequencer.StartCoroutine(sequencer.say("d", 2));
    world.frames(4);
    EXPECT_EQ(sequencer.steps,
              (std::vector<std::string>{"a", "b", "c", "d", "a", "c", "d", "a", "c"}));
}

// The component asks for a new sequence while it is being destroyed, once from each hook. The
// count must still be 0 after three more frames.
TEST_F(SequenceTest, DyingComponentCannotStartASequence) {
    for (bool fromDisable : {true, false}) {
        LastWords& dying = world.make<LastWords>("dying");
        dying.fromDisable = fromDisable;
        world.frame();
        world.scene().Destroy(dying.gameObject());
        world.frames(3);  // a sequence owned by the freed component would resume here
        EXPECT_EQ(liveFrames, 0) << (fromDisable ? "OnDisable" : "OnDestroy");
    }
}

// --- waits --------------------------------------------------------------------------------

struct WaitCase {
    const char* name;
    float timeScale;
    Wait what;
    float expectedFinish;  // unscaled seconds after the start; negative: never in 3 s
};

class SequenceWaitTest : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SequenceWaitTest, WaitEndsAfterItsTime) {
    const WaitCase& c = GetParam();
    world.engine().setTimeScale(c.timeScale);
    float finishedAt = -1;
    sequencer.StartCoroutine(sequencer.waitFor(c.what, &finishedAt));
    world.advance(3.0f);
    // A negative expectation means the wait must still be running after 3 s. The start value of -1
    // is then unchanged, and the comparison can be exact.
    if (c.expectedFinish < 0) {
        EXPECT_EQ(finishedAt, -1);
        // The waiting sequence holds a pointer to the local finishedAt and would also fail the
        // count in TearDown.
        sequencer.StopAllCoroutines();
    } else {
        // A wait can end only on a frame, so it may finish up to one frame late, with 1% for
        // rounding. The next check allows it to be early by no more than a rounding error.
        EXPECT_NEAR(finishedAt, c.expectedFinish, TestWorld::kFrame * 1.01f);
        EXPECT_GE(finishedAt, c.expectedFinish - 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Waits, SequenceWaitTest,
    ::testing::Values(WaitCase{"ScaledAtScaleOne", 1, wait(1.0f), 1.0f},
                      WaitCase{"ScaledAtScaleThree", 3, wait(1.5f), 0.5f},
                      WaitCase{"ScaledAtScaleZero", 0, wait(0.5f), -1},
                      WaitCase{"UnscaledAtScaleZero", 0, waitUnscaled(1.0f), 1.0f},
                      WaitCase{"UnscaledAtScaleThree", 3, waitUnscaled(1.0f), 1.0f},
                      WaitCase{"ZeroWaitIsTheNextFrame", 1, wait(0.0f), TestWorld::kFrame},
                      WaitCase{"FixedStepAtScaleOne", 1, fixedStep(), 2 * TestWorld::kFrame},
                      WaitCase{"FixedStepAtScaleZero", 0, fixedStep(), -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, FixedStepWaitResumesAfterEachFixedUpdate) {
    std::vector<std::int64_t> seen;
    sequencer.noteFixedUpdates = true;
    sequencer.StartCoroutine(sequencer.countFixedSteps(&seen));
    world.frames(60);  // one second: 50 fixed steps of 0.02 s
    const std::int64_t steps = world.engine().time().fixedStepCount();
    EXPECT_EQ(steps, 50);
    // One resumption for each fixed step, even when the steps do not line up with the frames.
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(steps));
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], static_cast<std::int64_t>(i + 1));
    // The entries come in pairs: the behaviour's FixedUpdate first, then the sequence that waited
    // for the same step.
    for (std::size_t i = 0; i < sequencer.steps.size(); i += 2) {
        EXPECT_EQ(sequencer.steps[i], "FixedUpdate");
        EXPECT_EQ(sequencer.steps[i + 1], "sequence");
    }
    // The sequence still holds a pointer to the local list and would otherwise be alive in
    // TearDown.
    sequencer.StopAllCoroutines();
}

struct HitchCase {
    float frame;
    float maximumDeltaTime;
    float timeScale;
    int expectedSteps;
};

class HitchTest : public ::testing::TestWithParam<HitchCase> {};

// The cap applies to the game's time and not to the unscaled time, which reports the full frame.
// With the cap at 1/3 s, a frame of 5 s gives 0.333 / 0.02, so 16 whole steps.
TEST_P(HitchTest, FrameTimeIsCappedBeforeFixedStepsAccumulate) {
    const HitchCase& c = GetParam();
    TestWorld world;
    world.engine().setMaximumDeltaTime(c.maximumDeltaTime);
    world.engine().setTimeScale(c.timeScale);
    world.frame(c.frame);
    const Time& time = world.engine().time();
    EXPECT_EQ(time.fixedStepCount(), c.expectedSteps);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), c.frame);
    EXPECT_FLOAT_EQ(time.deltaTime(), std::min(c.frame, c.maximumDeltaTime) * c.timeScale);
    EXPECT_FLOAT_EQ(time.unscaledTime(), c.frame);
    EXPECT_FLOAT_EQ(time.time(), std::min(c.frame, c.maximumDeltaTime) * c.timeScale);
}

INSTANTIATE_TEST_SUITE_P(Hitches, HitchTest,
                         ::testing::Values(HitchCase{5.0f, 1.0f / 3.0f, 1, 16},
                                           HitchCase{5.0f, 0.1f, 1, 5},
                                           HitchCase{0.05f, 1.0f / 3.0f, 1, 2},
                                           HitchCase{5.0f, 1.0f / 3.0f, 0, 0}));

// Each of the five refused calls logs one warning and leaves the earlier value in place: scale 1,
// step 0.02 s and cap 1/3 s.
TEST(TimeSettings, BadSettingsAreRefusedAndTheFrameLoopGoesOn) {
    TestWorld world;
    world.engine().setTimeScale(-1);
    world.engine().setTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(world.engine().time().timeScale(), 1);
    world.engine().setFixedDeltaTime(0);
    world.engine().setFixedDeltaTime(-0.5f);
    EXPECT_FLOAT_EQ(world.engine().time().fixedDeltaTime(), 0.02f);
    world.engine().setMaximumDeltaTime(0);
    EXPECT_FLOAT_EQ(world.engine().time().maximumDeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(world.log().count(LogLevel::Warning), 5);
    // The infinite frame must add no fixed steps. The total of 2 comes entirely from the 0.04 s
    // frame after it, whereas capping the infinite one at 1/3 s would have added 16.
    world.frame(std::numeric_limits<float>::infinity());
    world.frame(0.04f);
    EXPECT_EQ(world.engine().time().fixedStepCount(), 2);
}

}  // namespace
