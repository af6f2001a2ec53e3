/*
 * Exercises commands called by name, either after a delay through Invoke or at once through
 * runCommand. Launcher's commands only count their calls, so a test schedules some, advances the
 * world's time and reads the counters, with IsInvoking telling what is still waiting. The cases
 * cover time scale, cancelling, inactive and destroyed owners, rescheduling, and names or
 * arguments that don't fit.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class Launcher : public Behaviour {
public:
    int fired = 0;
    int landed = 0;
    int scored = 0;
    void fire() { ++fired; }
    void land() { ++landed; }
    void score(int points) { scored += points; }
    // A command that schedules itself again, as a repeating timer does.
    void again() {
        ++fired;
        Invoke("again", 0.5f);
    }

    // Ties each name to its method; the strings given to Invoke, CancelInvoke, IsInvoking and
    // runCommand have to match these.
    static void describe(Describe<Launcher>& d) {
        d.command("fire", &Launcher::fire)
            .command("land", &Launcher::land)
            .command("score", &Launcher::score)
            .command("again", &Launcher::again);
    }
};

class DelayedCallTest : public ::testing::Test {
protected:
    TestWorld world;
    Launcher& launcher = world.make<Launcher>("launcher");
};

TEST_F(DelayedCallTest, CallRunsOnceAfterItsDelayInScaledTime) {
    launcher.Invoke("fire", 0.5f);
    EXPECT_TRUE(launcher.IsInvoking("fire"));
    EXPECT_FALSE(launcher.IsInvoking("land"));
    // The checks fall at 0.45 and about 0.55 seconds, on either side of the 0.5 delay, so they
    // don't hang on the exact frame in which the call runs.
    world.advance(0.45f);
    EXPECT_EQ(launcher.fired, 0);
    world.advance(0.1f);
    EXPECT_EQ(launcher.fired, 1);
    EXPECT_FALSE(launcher.IsInvoking("fire"));
    world.advance(1.0f);
    EXPECT_EQ(launcher.fired, 1);
}

TEST_F(DelayedCallTest, CallWaitsWhileTheTimeScaleIsZero) {
    launcher.Invoke("fire", 0.2f);
    world.engine().setTimeScale(0);
    // A whole second passes here without using up any of the 0.2 second delay; the 0.25 seconds
    // after the scale returns to 1 are what make the call due.
    world.advance(1.0f);
    EXPECT_EQ(launcher.fired, 0);
    world.engine().setTimeScale(1);
    world.advance(0.25f);
    EXPECT_EQ(launcher.fired, 1);
}

TEST_F(DelayedCallTest, CancelInvokeByNameAndAll) {
    launcher.Invoke("fire", 0.1f);
    launcher.Invoke("land", 0.1f);
    launcher.CancelInvoke("fire");
    EXPECT_FALSE(launcher.IsInvoking("fire"));
    EXPECT_TRUE(launcher.IsInvoking("land"));
    world.advance(0.2f);
    EXPECT_EQ(launcher.fired, 0);
    EXPECT_EQ(launcher.landed, 1);

    launcher.Invoke("fire", 0.1f);
    launcher.Invoke("land", 0.1f);
    // Without a name, everything this component has waiting is dropped. The counters keep their
    // values from the first half, so landed stays at 1.
    launcher.CancelInvoke();
    EXPECT_FALSE(launcher.IsInvoking("fire"));
    EXPECT_FALSE(launcher.IsInvoking("land"));
    world.advance(0.2f);
    EXPECT_EQ(launcher.fired, 0);
    EXPECT_EQ(launcher.landed, 1);
}

TEST_F(DelayedCallTest, CallsOfOneComponentLeaveAnothersAlone) {
    Launcher& other = world.make<Launcher>("other");
    launcher.Invoke("fire", 0.1f);
    other.Invoke("fire", 0.1f);
    // Both components wait on the same command name, so a cancel that matched by name alone would
    // lose the launcher's call too.
    other.CancelInvoke("fire");
    EXPECT_TRUE(launcher.IsInvoking("fire"));
    world.advance(0.2f);
    EXPECT_EQ(launcher.fired, 1);
    EXPECT_EQ(other.fired, 0);
}

TEST_F(DelayedCallTest, CallRunsWhileItsObjectIsInactive) {
    launcher.Invoke("fire", 0.1f);
    // Switching the object off neither cancels nor postpones a call that is already waiting.
    launcher.gameObject().SetActive(false);
    world.advance(0.2f);
    EXPECT_EQ(launcher.fired, 1);
}

TEST_F(DelayedCallTest, CallIsDroppedWhenItsComponentIsDestroyed) {
    // A second component on the same object, which itself stays alive: only the destroyed
    // component's call may vanish.
    Launcher& survivor = world.add<Launcher>(launcher.gameObject());
    survivor.Invoke("fire", 0.5f);
    launcher.Invoke("fire", 0.5f);
    const Ref<Launcher> gone = &launcher;
    world.scene().Destroy(launcher);
    world.advance(1.0f);  // a call on the freed component would show under the sanitizer
    EXPECT_FALSE(gone);
    EXPECT_EQ(survivor.fired, 1);
}

TEST_F(DelayedCallTest, CommandCanScheduleItselfAgain) {
    launcher.Invoke("again", 0.5f);
    // Runs fall due near 0.5, 1.0 and 1.5 seconds, which makes three by 1.6, with the fourth still
    // waiting.
    world.advance(1.6f);
    EXPECT_EQ(launcher.fired, 3);
    EXPECT_TRUE(launcher.IsInvoking("again"));
}

TEST_F(DelayedCallTest, UnknownCommandOrOneWithAnArgumentIsReportedAndNotScheduled) {
    // The first name was never described, and the second belongs to a command that needs an int,
    // which a delayed call has no way to pass.
    for (const char* name : {"explode", "score"}) {
        launcher.Invoke(name, 0.1f);
        EXPECT_FALSE(launcher.IsInvoking(name)) << name;
        EXPECT_TRUE(world.log().contains(std::string("\"") + name + "\"")) << name;
    }
    world.advance(0.2f);
    EXPECT_EQ(launcher.scored, 0);
}

TEST_F(DelayedCallTest, RunCommandChecksTheArgument) {
    EXPECT_TRUE(launcher.runCommand("score", 5));
    EXPECT_FALSE(launcher.runCommand("score"));
    // The text "5" is not converted: the argument must already have the command's type. Refused
    // calls leave the score at 5.
    EXPECT_FALSE(launcher.runCommand("score", std::string("5")));
    EXPECT_FALSE(launcher.runCommand("explode"));
    EXPECT_EQ(launcher.scored, 5);

    CommandArgument parsed;
    ASSERT_TRUE(parseArgument(ArgumentKind::Int, "7", parsed));
    // Text becomes an argument through parseArgument first; the 7 brings the score from 5 to 12.
    EXPECT_TRUE(launcher.runCommand("score", parsed));
    EXPECT_EQ(launcher.scored, 12);
    // The whole text has to be a number, so a trailing letter is refused and not cut off.
    EXPECT_FALSE(parseArgument(ArgumentKind::Int, "7x", parsed));
    EXPECT_FALSE(parseArgument(ArgumentKind::Bool, "yes", parsed));
}

}  // namespace
