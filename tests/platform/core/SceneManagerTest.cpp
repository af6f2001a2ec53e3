/*
 * These tests cover how scenes replace one another. The fixture registers small scenes and starts
 * in "Menu", where a resident component records its callbacks and can ask for loads from within
 * Update. A requested load is held until the frame is over, and then the new scene is built and
 * takes the old one's place. Unknown or failing scenes must leave the current one running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ContentError.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

std::vector<std::string> events;
std::string lateSceneName;  // the active scene as the last LateUpdate saw it

class Resident : public Behaviour {
public:
    void Awake() override { events.push_back(gameObject().path() + " Awake"); }
    void OnDisable() override { events.push_back(gameObject().path() + " OnDisable"); }
    void OnDestroy() override { events.push_back(gameObject().path() + " OnDestroy"); }
    // Asks for a load during Update and notes which scene LateUpdate still sees.
    void Update() override {
        for (const std::string& name : loads) engine().scenes().LoadScene(name);
        // Each name is asked for once. Otherwise a resident that outlives a request would repeat
        // it every frame.
        loads.clear();
    }
    void LateUpdate() override { lateSceneName = engine().activeScene().name(); }
    std::vector<std::string> loads;
};

void residentScene(Scene& scene) {
    scene.CreateGameObject("resident").AddComponent<Resident>();
}

class SceneManagerTest : public ::testing::Test {
protected:
    // The order of registration fixes the build indices, and City's index of 2 is used by the
    // tests below. The events are cleared once for leftovers of earlier tests and again at the end
    // to drop the resident's own Awake.
    SceneManagerTest() {
        events.clear();
        world.addScene("Menu", residentScene);
        world.addScene("City", residentScene);
        // Fails after it has already made an object, so the test can check that a half-built scene
        // is thrown away without waking anything.
        world.addScene("Broken", [](Scene& scene) {
            scene.CreateGameObject("half").AddComponent<Resident>();
            throw ContentError("Broken.json: line 3: field \"speed\": expected a number");
        });
        world.engine().scenes().loadImmediately("Menu");
        world.frame();
        events.clear();
    }
    Resident& resident() { return *world.scene().FindObjectOfType<Resident>(); }
    TestWorld world;
};

// LateUpdate still sees "Menu", so the switch comes after it in the same frame. The old resident
// is disabled and destroyed before the new one wakes, and the level time starts again from 0.
TEST_F(SceneManagerTest, LoadTakesEffectAtTheEndOfTheFrame) {
    resident().loads = {"City"};
    world.frame();
    EXPECT_EQ(lateSceneName, "Menu");
    EXPECT_EQ(world.scene().name(), "City");
    EXPECT_EQ(world.scene().buildIndex(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"Menu/resident OnDisable",
                                                "Menu/resident OnDestroy", "City/resident Awake"}));
    EXPECT_EQ(world.engine().time().timeSinceLevelLoad(), 0);
}

TEST_F(SceneManagerTest, OfTwoLoadsInOneFrameTheLaterWins) {
    resident().loads = {"City", "Menu"};
    world.frame();
    EXPECT_EQ(world.scene().name(), "Menu");
    EXPECT_EQ(events.back(), "Menu/resident Awake");
    // The resident is looked up afresh, because the one used above went away with its scene.
    resident().loads = {"Menu"};
    world.engine().scenes().LoadScene(2);
    world.frame();  // the load asked for in Update comes later than the one before the frame
    EXPECT_EQ(world.scene().name(), "Menu");
}

TEST_F(SceneManagerTest, ReloadingTheActiveSceneMakesFreshObjects) {
    // A Ref, not a plain reference, since the object it names is destroyed by the reload.
    const Ref<Resident> before = &resident();
    world.engine().scenes().LoadScene("Menu");
    world.frame();
    EXPECT_FALSE(before);
    EXPECT_NE(world.scene().FindObjectOfType<Resident>(), nullptr);
}

// An unknown name and an unknown index are each logged as one error and leave no load pending. The
// immediate load has no later moment to report at and throws instead.
TEST_F(SceneManagerTest, UnknownSceneIsReportedAndIgnored) {
    world.engine().scenes().LoadScene("Nowhere");
    world.engine().scenes().LoadScene(17);
    EXPECT_FALSE(world.engine().scenes().loadPending());
    world.frame();
    EXPECT_EQ(world.scene().name(), "Menu");
    EXPECT_EQ(world.log().count(LogLevel::Error, "Nowhere"), 1);
    EXPECT_EQ(world.log().count(LogLevel::Error, "17"), 1);
    EXPECT_THROW(world.engine().scenes().loadImmediately("Nowhere"), std::out_of_range);
}

// The error is caught during the frame and logged with its message. The empty event list shows
// that the old scene was not taken down before the new one had been built.
TEST_F(SceneManagerTest, BrokenSceneLeavesTheOldSceneRunning) {
    const Ref<Resident> old = &resident();
    world.engine().scenes().LoadScene("Broken");
    world.frame();
    EXPECT_EQ(world.scene().name(), "Menu");
    EXPECT_TRUE(old);
    EXPECT_EQ(world.log().count(LogLevel::Error, "Broken.json: line 3"), 1);
    EXPECT_TRUE(events.empty());  // neither the old scene nor the half-built one saw a call
}

}  // namespace
