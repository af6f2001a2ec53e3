/*
 * These tests fix the order in which behaviours receive their callbacks. Recording components
 * append labelled entries to one shared list, and each test drives the world frame by frame and
 * compares that list with the exact sequence expected. They cover waking, enabling, starting,
 * updating, disabling and destruction, both for single objects and for parents with children. The
 * list is global, so it has to be emptied between tests and between the stages of a test.
 */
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
    // Objects that wake as soon as the component is added record under this default, since a label
    // assigned afterwards comes too late for Awake and OnEnable.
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

// Records only Awake and Update, so that order checks stay short.
class AwakeRecorder : public Behaviour {
public:
    std::string label;
    void Awake() override { calls.push_back(label + ".Awake"); }
    void Update() override { calls.push_back(label + ".Update"); }
};

// Sets its label in the constructor because Awake runs inside AddComponent, before the caller gets
// a chance to assign one.
class Spawned : public Recorder {
public:
    Spawned() { label = "new"; }
};

// On its first Update makes a new object carrying a recorder.
class Spawner : public Behaviour {
public:
    void Update() override {
        calls.push_back("spawner.Update");
        // Later Updates still record "spawner.Update" but make no further object.
        if (spawned) return;
        spawned = true;
        scene().CreateGameObject("spawned").AddComponent<Spawned>();
        // Marks the return from AddComponent. Entries of the new object that come before it were
        // made during that call.
        calls.push_back("spawner.after");
    }
    bool spawned = false;
};

// Counts its Updates and the frames its sequence has seen.
class Ticker : public Behaviour {
public:
    int updates = 0;
    int sequenceTicks = 0;
    void Update() override { ++updates; }
    // The body counts once before its first wait, so sequenceTicks is one ahead of the number of
    // frames passed since the start.
    Sequence tick() {
        for (;;) {
            ++sequenceTicks;
            co_await nextFrame();
        }
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The list outlives each fixture, so entries left by an earlier test have to go.
    void SetUp() override { calls.clear(); }
    // Labelled before it wakes.
    Recorder& recorder(std::string label, GameObject* parent = nullptr) {
        GameObject& object = world.object(label, parent);
        // An inactive object does not wake its components, which leaves time to set the label.
        // Switching it on afterwards records Awake and OnEnable under the right name.
        object.SetActive(false);
        Recorder& made = world.add<Recorder>(object);
        made.label = std::move(label);
        object.SetActive(true);
        return made;
    }
    // Hands over the entries and leaves the list empty, so the next check sees just what happened
    // since this one.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }
    TestWorld world;
};

using Calls = std::vector<std::string>;

// Awake and OnEnable come as soon as the component is made, while Start waits for the first frame.
// A frame of 0.02 s holds exactly one fixed step, so FixedUpdate appears once in each of the two
// frames, and Start is absent from the second.
TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartThenTheUpdates) {
    world.make<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    world.frame(0.02f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    calls.clear();
    world.frame(0.02f);
    EXPECT_EQ(calls, (Calls{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

// Neither adding the component nor running a frame wakes it while the object is off. The three
// switches then give one Awake but two OnEnable calls.
TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivatedAndOnlyOnce) {
    GameObject& object = world.object("a");
    object.SetActive(false);
    world.add<Recorder>(object);
    world.frame();
    EXPECT_TRUE(calls.empty());
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));
}

// The reference still resolves straight after Destroy and goes null once the next frame has run,
// with OnDestroy as the last call recorded.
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

TEST_F(LifecycleTest, AwakeRunsParentFirstThenChildrenDepthFirst) {
    // Components are added object by object, and "root2" goes onto the root last of all. It must
    // still wake second, which shows that waking follows the hierarchy, and then the order of
    // components on an object, rather than the order of creation. The labels can be set after
    // AddComponent because nothing wakes until the scene has been built.
    auto build = [](Scene& scene) {
        GameObject& root = scene.CreateGameObject("root");
        GameObject& left = scene.CreateGameObject("left", &root.transform());
        GameObject& leftChild = scene.CreateGameObject("leftChild", &left.transform());
        GameObject& right = scene.CreateGameObject("right", &root.transform());
        GameObject& second = scene.CreateGameObject("second");
        for (GameObject* object : {&root, &left, &leftChild, &right, &second})
            object->AddComponent<AwakeRecorder>()->label = object->name;
        root.AddComponent<AwakeRecorder>()->label = "root2";
    };
    world.addScene("Tree", build);
    world.engine().scenes().loadImmediately("Tree");
    EXPECT_EQ(takeCalls(), (Calls{"root.Awake", "root2.Awake", "left.Awake", "leftChild.Awake",
                                  "right.Awake", "second.Awake"}));

    // The same order when an inactive subtree is switched on at run time.
    GameObject& top = world.object("top");
    top.SetActive(false);
    GameObject& below = world.object("below", &top);
    // The child's component is added before the parent's, so creation order and the expected
    // parent-first order differ.
    world.add<AwakeRecorder>(below).label = "below";
    world.add<AwakeRecorder>(top).label = "top";
    EXPECT_TRUE(calls.empty());
    top.SetActive(true);
    EXPECT_EQ(takeCalls(), (Calls{"top.Awake", "below.Awake"}));
}

// In the first frame the new object gets Awake and OnEnable in the middle of the spawner's Update,
// but no Update or LateUpdate of its own. In the second, Start comes ahead of everything else. A
// default frame lasts 1/60 s, so the first fixed step of 0.02 s falls into this second frame, at
// about 0.033 s.
TEST_F(LifecycleTest, ObjectMadeDuringUpdateWakesAtOnceAndStartsNextFrame) {
    world.make<Spawner>("spawner");
    world.frame();
    EXPECT_EQ(takeCalls(), (Calls{"spawner.Update", "new.Awake", "new.OnEnable", "spawner.after"}));
    world.frame();
    EXPECT_EQ(takeCalls(), (Calls{"new.Start", "new.FixedUpdate", "spawner.Update", "new.Update",
                                  "new.LateUpdate"}));
}

// Starting the sequence counts 1 and three frames add 3, giving 4 ticks against 3 updates. While
// the behaviour is disabled the ticks rise to 7 and the updates stay at 3.
TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesButItsSequencesRunOn) {
    Ticker& ticker = world.make<Ticker>("ticker");
    ticker.StartCoroutine(ticker.tick());
    world.frames(3);
    EXPECT_EQ(ticker.updates, 3);
    EXPECT_EQ(ticker.sequenceTicks, 4);

    ticker.setEnabled(false);
    EXPECT_FALSE(ticker.isActiveAndEnabled());
    world.frames(3);
    EXPECT_EQ(ticker.updates, 3);
    EXPECT_EQ(ticker.sequenceTicks, 7);

    ticker.setEnabled(true);
    world.frame();
    EXPECT_EQ(ticker.updates, 4);
}

// Disabling it before any frame keeps Start back, even over two frames. Enabling it again brings
// OnEnable at once and Start in the next frame, ahead of Update.
TEST_F(LifecycleTest, StartWaitsForABehaviourDisabledBeforeItsFirstFrame) {
    Recorder& late = recorder("late");
    late.setEnabled(false);
    world.frames(2);
    EXPECT_EQ(takeCalls(), (Calls{"late.Awake", "late.OnEnable", "late.OnDisable"}));
    late.setEnabled(true);
    // A frame of zero length adds no time for a fixed step, so FixedUpdate stays out of the
    // expected list.
    world.frame(0.0f);
    EXPECT_EQ(takeCalls(),
              (Calls{"late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

// Switching the parent off leaves the child's own switch on but makes it inactive in the
// hierarchy. On return both are enabled, parent first, and neither starts again, as both did so in
// the first frame.
TEST_F(LifecycleTest, DeactivatingAParentStopsItsChildrensUpdates) {
    Recorder& parent = recorder("parent");
    Recorder& child = recorder("child", &parent.gameObject());
    world.frame(0.0f);
    calls.clear();

    parent.gameObject().SetActive(false);
    EXPECT_EQ(takeCalls(), (Calls{"parent.OnDisable", "child.OnDisable"}));
    EXPECT_TRUE(child.gameObject().activeSelf());
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    world.frames(2);
    EXPECT_TRUE(calls.empty());

    parent.gameObject().SetActive(true);
    world.frame(0.0f);
    EXPECT_EQ(takeCalls(), (Calls{"parent.OnEnable", "child.OnEnable", "parent.Update",
                                  "child.Update", "parent.LateUpdate", "child.LateUpdate"}));
}

// A handful of children and more than the walk keeps on the stack: each heard once, in order.
TEST_F(LifecycleTest, SwitchingAParentReachesEveryChildInOrder) {
    for (int count : {3, 40}) {
        SCOPED_TRACE(count);
        Recorder& parent = recorder("parent" + std::to_string(count));
        Calls disabled, enabled;
        for (int i = 0; i < count; ++i) {
            const std::string label = "c" + std::to_string(i);
            recorder(label, &parent.gameObject());
            disabled.push_back(label + ".OnDisable");
            enabled.push_back(label + ".OnEnable");
        }
        // The parent goes to the front of both lists, since it is told before its children whether
        // it is being switched off or on.
        disabled.insert(disabled.begin(), parent.label + ".OnDisable");
        enabled.insert(enabled.begin(), parent.label + ".OnEnable");
        calls.clear();
        parent.gameObject().SetActive(false);
        EXPECT_EQ(takeCalls(), disabled);
        parent.gameObject().SetActive(true);
        EXPECT_EQ(takeCalls(), enabled);
    }
}

// Changing the parent takes effect inside SetParent: OnDisable is recorded without a frame
// passing, and detaching gives OnEnable the same way. Awake does not come a second time.
TEST_F(LifecycleTest, SetParentUnderAnInactiveParentDeactivates) {
    GameObject& hidden = world.object("hidden");
    hidden.SetActive(false);
    Recorder& mover = recorder("mover");
    world.frame(0.0f);
    calls.clear();

    mover.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(mover.gameObject().activeInHierarchy());
    EXPECT_EQ(takeCalls(), (Calls{"mover.OnDisable"}));
    world.frame(0.0f);
    EXPECT_TRUE(calls.empty());

    mover.transform().SetParent(nullptr);
    EXPECT_TRUE(mover.gameObject().activeInHierarchy());
    EXPECT_EQ(takeCalls(), (Calls{"mover.OnEnable"}));
}

// Destroy marks the component before the frame, yet it still receives that frame's Update and
// LateUpdate. Its OnDisable and OnDestroy follow after every LateUpdate, and the other component
// on the object carries on.
TEST_F(LifecycleTest, DestroyedComponentGetsOnDisableAndOnDestroyAndNothingMore) {
    Recorder& gone = recorder("gone");
    // The object is already active, so this one wakes under the default label. Those entries are
    // discarded before the checks begin.
    Recorder& stays = world.add<Recorder>(gone.gameObject());
    stays.label = "stays";
    world.frame(0.0f);
    calls.clear();

    world.scene().Destroy(gone);
    world.frame(0.0f);
    EXPECT_EQ(takeCalls(), (Calls{"gone.Update", "stays.Update", "gone.LateUpdate",
                                  "stays.LateUpdate", "gone.OnDisable", "gone.OnDestroy"}));
    world.frame(0.0f);
    EXPECT_EQ(takeCalls(), (Calls{"stays.Update", "stays.LateUpdate"}));
    EXPECT_EQ(stays.gameObject().components().size(), 2u);  // the transform and "stays"
}

}  // namespace
