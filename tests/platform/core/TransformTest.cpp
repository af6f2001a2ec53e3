/*
 * Checks how placements combine down a tree of transforms, how changes are counted, and how
 * objects and components are found. Two fixtures build small worlds: one holds a turned and scaled
 * parent with a child still beside it, the other a little town with a switched-off branch. The
 * tests move, reparent or search these objects and compare the outcome with numbers worked out by
 * hand. Searches start from a transform by path, from an object up or down by component type, or
 * from the scene by name, tag or type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Allows 1e-4 on each axis, since turning and scaling in floats rarely lands exactly on the round
// numbers the tests expect.
void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Compares by the angle between the two rotations rather than by components: a quaternion and its
// negative describe the same turn, so equal rotations can differ in every component.
void expectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_NEAR(Quaternion::Angle(actual, expected), 0, 0.05f);
}

// Adds nothing to Behaviour; it exists to give searches a type of its own to look for.
class Part : public Behaviour {};
class Motor : public Behaviour {};

class TransformTest : public ::testing::Test {
protected:
    TransformTest() {
        // The parent stands at (10, 0, 0), turned 90 degrees about y (its +x points to world -z),
        // at twice the size.
        parent.transform().setLocalPosition({10, 0, 0});
        parent.transform().setLocalRotation(Quaternion::Euler(0, 90, 0));
        parent.transform().setLocalScale({2, 2, 2});
        // The child is still a root here, so these local values are its world position as well,
        // until a test attaches it.
        child.transform().setLocalPosition({1, 2, 3});
    }
    // Members are initialised in the order they are declared, so the world must stay above the
    // references obtained from it.
    TestWorld world;
    GameObject& parent = world.object("parent");
    GameObject& child = world.object("child");
};

TEST_F(TransformTest, WorldPlacementFollowsTheParent) {
    // Passing false keeps the child's local values, so its world placement jumps to wherever the
    // parent puts them.
    child.transform().SetParent(&parent.transform(), false);
    // Scaled by 2, turned (x, z) -> (z, -x), moved by (10, 0, 0).
    expectNear(child.transform().position(), {16, 4, -2});
    expectSameRotation(child.transform().rotation(), Quaternion::Euler(0, 90, 0));
    expectNear(child.transform().lossyScale(), {2, 2, 2});
    // One step along the child's x gives (2, 2, 3) in the parent's space; doubled that is (4, 4,
    // 6), turned (6, 4, -4), and moved (16, 4, -4).
    expectNear(child.transform().TransformPoint({1, 0, 0}), {16, 4, -4});
    expectNear(child.transform().InverseTransformPoint({16, 4, -4}), {1, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
}

struct ParentCase {
    bool worldPositionStays;
    Vector3 expectedLocalPosition;
    Vector3 expectedWorldPosition;
    Vector3 expectedLocalScale;
};

// Joins the turned and scaled parent of TransformTest with a table of cases; the fixture is built
// anew for each case.
class SetParentTest : public TransformTest, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(SetParentTest, SetParentKeepsWorldOrLocalPlacement) {
    const ParentCase& c = GetParam();
    child.transform().setLocalRotation(Quaternion::Euler(0, 30, 0));
    child.transform().SetParent(&parent.transform(), c.worldPositionStays);
    expectNear(child.transform().localPosition(), c.expectedLocalPosition);
    expectNear(child.transform().position(), c.expectedWorldPosition);
    expectNear(child.transform().localScale(), c.expectedLocalScale);
    // With the world placement kept, the child stays at 30 degrees; otherwise its own 30 add to
    // the parent's 90, giving 120.
    expectSameRotation(child.transform().rotation(), c.worldPositionStays
                                                         ? Quaternion::Euler(0, 30, 0)
                                                         : Quaternion::Euler(0, 120, 0));
    EXPECT_EQ(child.transform().parent(), &parent.transform());
    // Both objects began as roots, so attaching the child must also take it out of the scene's
    // list of roots.
    EXPECT_EQ(world.scene().roots(), (std::vector<Transform*>{&parent.transform()}));

    // And back out to the root, keeping the world placement.
    const Vector3 placed = child.transform().position();
    // Without a second argument the world placement is kept. A root has no parent to be measured
    // from, so its local position must then equal the world position noted before.
    child.transform().SetParent(nullptr);
    expectNear(child.transform().localPosition(), placed);
    EXPECT_EQ(world.scene().roots().back(), &child.transform());
}

INSTANTIATE_TEST_SUITE_P(
    Placement, SetParentTest,
    ::testing::Values(
        // World (1, 2, 3) seen from the parent: minus (10, 0, 0), turned back, halved.
        ParentCase{true, {-1.5f, 1, -4.5f}, {1, 2, 3}, {0.5f, 0.5f, 0.5f}},
        ParentCase{false, {1, 2, 3}, {16, 4, -2}, {1, 1, 1}}));

TEST_F(TransformTest, WorldSettersRoundTripThroughTheParent) {
    // The parent is moved, turned and scaled, so a setter that stored world values as local ones
    // without converting them would fail the checks below.
    child.transform().SetParent(&parent.transform());
    const Vector3 position{-3, 5, 7};
    const Quaternion rotation = Quaternion::Euler(20, -40, 10);
    child.transform().setPositionAndRotation(position, rotation);
    expectNear(child.transform().position(), position);
    expectSameRotation(child.transform().rotation(), rotation);
    // Taking the stored local position through the parent by hand must give the same world point,
    // which checks the local value apart from the child's own getter.
    expectNear(parent.transform().TransformPoint(child.transform().localPosition()), position);

    // The step is measured along the world's axes, so the parent's turn and double scale must not
    // bend or stretch it: x goes from -3 to -2.
    child.transform().Translate({1, 0, 0}, Transform::Space::World);
    expectNear(child.transform().position(), position + Vector3{1, 0, 0});
    const Vector3 direction = child.transform().TransformDirection({0, 0, 1});
    expectNear(child.transform().InverseTransformDirection(direction), {0, 0, 1});
    expectNear(
        child.transform().InverseTransformVector(child.transform().TransformVector({1, 2, 3})),
        {1, 2, 3});
}

// A refused call leaves the old links in place: the parent stays a root when offered its own
// child, and the child keeps its parent when offered itself.
TEST_F(TransformTest, SetParentRefusesACycle) {
    child.transform().SetParent(&parent.transform());
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
    child.transform().SetParent(&child.transform());
    EXPECT_EQ(child.transform().parent(), &parent.transform());
}

// --- the hierarchy and searches -----------------------------------------------------------

// city
//   street            tag "Road"
//     lamp            Part
//     hidden (off)    Part, tag "Road"
//       bulb          Part
//   square            Part, tag "Road"
// car                 Part, Motor
TEST_F(TransformTest, ChangeCountsGrowWithEveryMoveAndReparenting) {
    Transform& moved = world.object("mover").transform();
    const std::uint32_t before = moved.changeCount();
    moved.setLocalPosition({1, 0, 0});
    moved.setRotation(Quaternion::Euler(0, 30, 0));
    moved.setLocalScale({2, 2, 2});
    // Each of the three setters counts exactly once, whether it takes a local or a world value.
    EXPECT_EQ(moved.changeCount(), before + 3);

    const std::uint32_t hierarchy = Transform::hierarchyChanges();
    moved.SetParent(&parent.transform());
    // Reparenting raises two counts: the one shared by all hierarchies and the transform's own.
    // The test asks only for growth, not for a particular step.
    EXPECT_GT(Transform::hierarchyChanges(), hierarchy);
    EXPECT_GT(moved.changeCount(), before + 3);
}

// Readers skip whole worlds while the count of changes everywhere stands still: every kind of
// move must count, on any transform, and reading must not.
TEST_F(TransformTest, ChangesEverywhereGrowWithEveryMoveAndNeverWithAReading) {
    Transform& moved = child.transform();
    // Runs one change and requires the shared count to have grown across it; the trace puts the
    // name of the change into a failure message.
    const auto counts = [](const char* what, auto change) {
        SCOPED_TRACE(what);
        const std::uint64_t before = Transform::changesEverywhere();
        change();
        EXPECT_GT(Transform::changesEverywhere(), before);
    };
    counts("local position", [&] { moved.setLocalPosition({1, 0, 0}); });
    counts("local rotation", [&] { moved.setLocalRotation(Quaternion::Euler(0, 10, 0)); });
    counts("local scale", [&] { moved.setLocalScale({3, 3, 3}); });
    counts("local angles", [&] { moved.setLocalEulerAngles({0, 20, 0}); });
    counts("world position", [&] { moved.setPosition({4, 0, 0}); });
    counts("world rotation", [&] { moved.setRotation(Quaternion::Euler(0, 30, 0)); });
    counts("translation", [&] { moved.Translate({0, 1, 0}); });
    counts("turn", [&] { moved.Rotate({0, 5, 0}); });
    counts("a look", [&] { moved.LookAt({0, 0, 50}); });
    counts("new parent", [&] { moved.SetParent(&parent.transform()); });
    // Here the changed transform is the parent, so the count has to cover more than the one object
    // the other steps act on.
    counts("parent moving its child", [&] { parent.transform().setLocalPosition({0, 7, 0}); });
    counts("back to the root", [&] { moved.SetParent(nullptr, false); });

    // Taken right after a change, so the readings below may have to work the world pose out
    // afresh; even that must not count as a move.
    const std::uint64_t still = Transform::changesEverywhere();
    (void)moved.position();
    (void)moved.rotation();
    (void)moved.localToWorldMatrix();
    (void)moved.InverseTransformPoint({1, 1, 1});
    moved.SetParent(nullptr);  // already a root: nothing changes
    EXPECT_EQ(Transform::changesEverywhere(), still);
}

// Every way a pose can move after it was read: the kept world pose must never be stale.
TEST_F(TransformTest, WorldPoseFollowsEveryChangeAfterItWasRead) {
    GameObject& grandchild = world.object("grandchild", &child);
    grandchild.transform().setLocalPosition({0, 0, 1});
    child.transform().SetParent(&parent.transform(), false);
    Transform& leaf = grandchild.transform();
    // Child at (16, 4, -2), turned 90 degrees like the parent; its +z is world +x, at scale 2.
    expectNear(leaf.position(), {18, 4, -2});

    parent.transform().setLocalPosition({0, 0, 0});
    expectNear(leaf.position(), {8, 4, -2});
    // In the parent's space the point is (1, 2, 5); doubled (2, 4, 10), turned (10, 4, -2), with
    // nothing left to add for the parent's position.
    expectNear(leaf.TransformPoint({0, 0, 1}), {10, 4, -2});

    // Scene files and copies write the local values straight into the field.
    const FieldInfo* field = ComponentType::of<Transform>().field("localPosition");
    // The pointer is used on the next line, so a missing field has to end the test here.
    ASSERT_NE(field, nullptr);
    *static_cast<Vector3*>(field->in(&child.transform())) = {0, 0, 0};
    // No setter ran, so the leaf's reading has to notice the new value by itself. The leaf is now
    // (0, 0, 1) from the parent, doubled to (0, 0, 2) and turned to (2, 0, 0).
    expectNear(leaf.position(), {2, 0, 0});

    parent.transform().setLocalRotation(Quaternion::identity());
    expectNear(leaf.position(), {0, 0, 2});
    expectSameRotation(leaf.rotation(), Quaternion::identity());
    // The leaf stands at z = 2 with a scale of 2, so z = 4 is (4 - 2) / 2 = 1 in its own space.
    expectNear(leaf.InverseTransformPoint({0, 0, 4}), {0, 0, 1});

    parent.transform().setLocalScale({1, 1, 1});
    expectNear(leaf.lossyScale(), {1, 1, 1});
    expectNear(leaf.position(), {0, 0, 1});

    // The parent is by now at the origin, unturned and unscaled, so leaving it must not move the
    // leaf even though only local values are kept.
    child.transform().SetParent(nullptr, false);
    expectNear(leaf.position(), {0, 0, 1});
    child.transform().setLocalPosition({5, 0, 0});
    expectNear(leaf.position(), {5, 0, 1});
    expectNear(leaf.worldToLocalMatrix().MultiplyPoint3x4({5, 0, 1}), {0, 0, 0});
}

// Builds the tree drawn above. Objects are created by the member initialisers, parents before
// children, and that order also fixes the sibling order the searches rely on. The constructor body
// then adds tags and components.
class HierarchyTest : public ::testing::Test {
protected:
    HierarchyTest() {
        street.tag = "Road";
        hidden.tag = "Road";
        square.tag = "Road";
        for (GameObject* object : {&lamp, &hidden, &bulb, &square, &car}) world.add<Part>(*object);
        world.add<Motor>(car);
        // Switching off this one object also takes the bulb below it out of searches for active
        // objects.
        hidden.SetActive(false);
    }
    TestWorld world;
    GameObject& city = world.object("city");
    GameObject& street = world.object("street", &city);
    GameObject& lamp = world.object("lamp", &street);
    GameObject& hidden = world.object("hidden", &street);
    GameObject& bulb = world.object("bulb", &hidden);
    GameObject& square = world.object("square", &city);
    GameObject& car = world.object("car");
    Part* part(GameObject& object) { return object.GetComponent<Part>(); }
};

// Paths are relative to the transform asked, name one child per step and also reach switched-off
// objects. An index outside the range, negative or too large, gives null. Roots have sibling
// indices too: the car is 1, after the city.
TEST_F(HierarchyTest, ChildrenByIndexAndPath) {
    EXPECT_EQ(city.transform().childCount(), 2);
    EXPECT_EQ(city.transform().GetChild(1), &square.transform());
    EXPECT_EQ(city.transform().GetChild(2), nullptr);
    EXPECT_EQ(city.transform().GetChild(-1), nullptr);
    EXPECT_EQ(city.transform().Find("street/hidden/bulb"), &bulb.transform());
    EXPECT_EQ(city.transform().Find("square"), &square.transform());
    EXPECT_EQ(city.transform().Find("street/nothing"), nullptr);
    EXPECT_EQ(city.transform().Find("lamp"), nullptr);  // not a direct child
    EXPECT_EQ(bulb.transform().root().gameObject().name, "city");
    EXPECT_EQ(hidden.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(car.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(bulb.path(), "Test/city/street/hidden/bulb");
    EXPECT_TRUE(bulb.transform().IsChildOf(city.transform()));
    EXPECT_FALSE(city.transform().IsChildOf(bulb.transform()));
}

struct SearchCase {
    const char* from;
    bool inChildren;  // otherwise in parents
    bool includeInactive;
    const char* expected;  // the object whose Part is found; "" for none
};

class ComponentSearchTest : public HierarchyTest,
                            public ::testing::WithParamInterface<SearchCase> {};

TEST_P(ComponentSearchTest, FindsTheNearestActivePartUnlessToldOtherwise) {
    const SearchCase& c = GetParam();
    // Find looks below the city, so the city itself has to be picked by hand.
    const Transform* at =
        std::string(c.from) == "city" ? &city.transform() : city.transform().Find(c.from);
    ASSERT_NE(at, nullptr);
    const GameObject* from = &at->gameObject();
    Part* found = c.inChildren ? from->GetComponentInChildren<Part>(c.includeInactive)
                               : from->GetComponentInParent<Part>(c.includeInactive);
    if (std::string(c.expected).empty()) {
        EXPECT_EQ(found, nullptr);
    } else {
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->gameObject().name, c.expected);
    }
}

// The search begins with the starting object itself: the hidden object and the bulb find their own
// Part once inactive ones are allowed. From the city, the lamp comes first in depth-first order.
// From the street upwards there is no Part at all.
INSTANTIATE_TEST_SUITE_P(Searches, ComponentSearchTest,
                         ::testing::Values(SearchCase{"city", true, false, "lamp"},
                                           SearchCase{"street/hidden", true, false, ""},
                                           SearchCase{"street/hidden", true, true, "hidden"},
                                           SearchCase{"street/hidden/bulb", false, false, ""},
                                           SearchCase{"street/hidden/bulb", false, true, "bulb"},
                                           SearchCase{"street", false, false, ""},
                                           SearchCase{"square", false, false, "square"}));

TEST_F(HierarchyTest, ChildrenSearchesListInDepthFirstOrder) {
    std::vector<std::string> names;
    for (Part* found : city.GetComponentsInChildren<Part>(true))
        names.push_back(found->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"lamp", "hidden", "bulb", "square"}));
    // Without the flag the hidden object and the bulb drop out, leaving the lamp and the square.
    EXPECT_EQ(city.GetComponentsInChildren<Part>().size(), 2u);
    // Asking for the base class gathers both the Part and the Motor.
    EXPECT_EQ(car.GetComponents<Behaviour>().size(), 2u);
}

// A component type looked up as a base, as an interface beside Component, and as a stranger;
// each answer asked twice (the second is remembered from the first) and on a second object of
// the same type, which must get its own component back.
class Steerable {
public:
    virtual ~Steerable() = default;
    float angle = 0;
};
// With Steerable as the first base, the Part inside a Castor usually starts at a different address
// from the Castor. A lookup must therefore adjust the pointer and not just reuse it.
class Castor : public Steerable, public Part {};
class Horn : public Behaviour {};  // never fitted

TEST(ComponentLookup, AnswersForBasesInterfacesAndStrangersOnEveryObject) {
    TestWorld world;
    GameObject& front = world.object("front");
    GameObject& rear = world.object("rear");
    // The Motor goes on before the Castor, which is why the lookup for Behaviour below must answer
    // with the Motor.
    for (GameObject* axle : {&front, &rear}) {
        world.add<Motor>(*axle);
        world.add<Castor>(*axle);
    }
    // Both objects are asked in each round, so the rear one is already asked after the same
    // questions were answered for the front one.
    for (int ask = 0; ask < 2; ++ask)
        for (GameObject* axle : {&front, &rear}) {
            Castor* castor = axle->GetComponent<Castor>();
            ASSERT_NE(castor, nullptr);
            EXPECT_EQ(&castor->gameObject(), axle);
            EXPECT_EQ(axle->GetComponent<Part>(), static_cast<Part*>(castor));
            EXPECT_EQ(axle->GetComponent<Steerable>(), static_cast<Steerable*>(castor));
            EXPECT_EQ(axle->GetComponent<Behaviour>(), axle->GetComponent<Motor>());
            EXPECT_EQ(axle->GetComponents<Behaviour>().size(), 2u);
            EXPECT_EQ(axle->GetComponent<Transform>(), &axle->transform());
            EXPECT_EQ(axle->GetComponent<Horn>(), nullptr);
        }
}

// A bare name is found at any depth, while a path must begin at a root, with or without a leading
// slash. Switched-off objects and those below them are left out unless a type search is told to
// include them.
TEST_F(HierarchyTest, SceneSearchesSeeActiveObjectsInHierarchyOrder) {
    Scene& scene = world.scene();
    EXPECT_EQ(scene.Find("lamp"), &lamp);
    EXPECT_EQ(scene.Find("/city/street/lamp"), &lamp);
    EXPECT_EQ(scene.Find("bulb"), nullptr);
    EXPECT_EQ(scene.Find("city/street/hidden"), nullptr);
    EXPECT_EQ(scene.Find("street/lamp"), nullptr);  // a path starts at a root
    EXPECT_EQ(scene.FindWithTag("Road"), &street);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Road"), (std::vector<GameObject*>{&street, &square}));
    EXPECT_EQ(scene.FindObjectsOfType<Part>(),
              (std::vector<Part*>{part(lamp), part(square), part(car)}));
    EXPECT_EQ(scene.FindObjectsOfType<Part>(true),
              (std::vector<Part*>{part(lamp), part(hidden), part(bulb), part(square), part(car)}));
    EXPECT_EQ(scene.FindObjectOfType<Motor>(), car.GetComponent<Motor>());

    // A child moved out to the roots comes after the roots already there.
    square.transform().SetParent(nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<Part>(),
              (std::vector<Part*>{part(lamp), part(car), part(square)}));
}

}  // namespace
