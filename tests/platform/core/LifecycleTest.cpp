#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

std::vector<std::string> calls;

class Recorder : public Behaviour {
public:
    std::string label = "r";
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }

    static void describe(Describe<Recorder>& d) { d.field("label", &Recorder::label); }
};
ENGINE_REGISTER_COMPONENT(Recorder);

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    TestWorld world;
};

TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartThenTheUpdates) {
    world.make<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    world.frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivatedAndOnlyOnce) {
    GameObject& object = world.object("a");
    object.SetActive(false);
    world.add<Recorder>(object);
    world.frame();
    EXPECT_TRUE(calls.empty());
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Recorder& recorder = world.make<Recorder>("a");
    Ref<Recorder> ref = &recorder;
    world.frame();
    world.scene().Destroy(recorder.gameObject());
    EXPECT_TRUE(ref);
    world.frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls.back(), "r.OnDestroy");
}

}  // namespace
