/*
 * These tests pin down what instantiating a template or a live object yields. The fixture builds a
 * two-object template whose components refer both into the tree and out of it, and the tests copy
 * it and compare the copy with the source. References into the copied tree must move to the
 * matching new object, while references to the outside must stay as they are. The rest covers when
 * a copy wakes, whether searches see the template, and how large a copy is when it is placed
 * beneath its own source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class Wheel : public Behaviour {
public:
    // The fixture sets 0.4 on the template, so a copy holding 0.3 would have kept this default
    // instead of taking the template's value.
    float radius = 0.3f;
    static void describe(Describe<Wheel>& d) { d.field("radius", &Wheel::radius); }
};

// A plain struct with a description of its own, so that references are also tested one level down,
// inside a struct field and inside a vector of structs.
struct Spare {
    Ref<GameObject> holder;
    int count = 0;
    static void describe(Describe<Spare>& d) {
        d.field("holder", &Spare::holder).field("count", &Spare::count);
    }
};

class Chassis : public Behaviour {
public:
    Ref<GameObject> frontAxle;  // inside the template
    Ref<Wheel> frontWheel;      // a component inside the template
    Ref<GameObject> garage;     // outside it
    std::vector<Ref<Transform>> parts;
    Spare spare;
    std::vector<Spare> spares;
    // Points at the component that holds it, so the copy must end up pointing at itself and not
    // back at the template's component.
    Ref<Chassis> self;
    std::string model = "none";
    // A counter rather than a flag, so that waking twice would show.
    int awakenings = 0;
    // Position at the moment of waking, which shows whether a position given to Instantiate is
    // already in place when Awake runs.
    Vector3 awakePosition;

    void Awake() override {
        ++awakenings;
        awakePosition = transform().position();
    }

    // Awakening data is left out of this list: awakenings and awakePosition are records made by
    // the test, not part of the template's settings.
    static void describe(Describe<Chassis>& d) {
        d.field("frontAxle", &Chassis::frontAxle)
            .field("frontWheel", &Chassis::frontWheel)
            .field("garage", &Chassis::garage)
            .field("parts", &Chassis::parts)
            .field("spare", &Chassis::spare)
            .field("spares", &Chassis::spares)
            .field("self", &Chassis::self)
            .field("model", &Chassis::model);
    }
};

// A template "Car" with a child "Axle" carrying a wheel, pointing inside and outside itself.
class InstantiateTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the objects it refers to already
    // exist.
    InstantiateTest() {
        car.tag = "Vehicle";
        car.transform().setLocalScale({2, 2, 2});
        axle.transform().setLocalPosition({0, 0, 1.5f});
        chassis.frontAxle = &axle;
        chassis.frontWheel = &wheel;
        chassis.garage = &garage;
        // Three kinds of target in one list: a child of the template, an object outside it and the
        // template's own root. The order matters, because the copy is compared element by element.
        chassis.parts = {&axle.transform(), &garage.transform(), &car.transform()};
        chassis.spare = {&axle, 2};
        chassis.spares = {{&garage, 1}, {&axle, 4}};
        chassis.self = &chassis;
        chassis.model = "hatchback";
        wheel.radius = 0.4f;
    }

    // Declaration order is initialisation order: the world has to exist before the objects, and
    // the car before the axle that is parented to it and the components added to both.
    TestWorld world;
    GameObject& garage = world.object("Garage");
    GameObject& car = world.scene().CreateTemplate("Car");
    GameObject& axle = world.scene().CreateGameObject("Axle", &car.transform());
    Chassis& chassis = world.add<Chassis>(car);
    Wheel& wheel = world.add<Wheel>(axle);
};

TEST_F(InstantiateTest, CopyPointsInsideItselfAndKeepsReferencesToOutside) {
    GameObject& copy = world.scene().Instantiate(car);
    Chassis* copied = copy.GetComponent<Chassis>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copy.transform().childCount(), 1);
    GameObject& copiedAxle = copy.transform().GetChild(0)->gameObject();
    Wheel* copiedWheel = copiedAxle.GetComponent<Wheel>();
    ASSERT_NE(copiedWheel, nullptr);
    // Without this check the reference comparisons below would also pass if the copy simply shared
    // the template's axle.
    ASSERT_NE(&copiedAxle, &axle);

    EXPECT_EQ(copied->frontAxle, &copiedAxle);
    EXPECT_EQ(copied->frontWheel, copiedWheel);
    EXPECT_EQ(copied->garage, &garage);
    // The first and last entries move to the copied axle and the copied root, while the middle one
    // still names the garage outside the tree.
    EXPECT_EQ(copied->parts, (std::vector<Ref<Transform>>{&copiedAxle.transform(),
                                                          &garage.transform(), &copy.transform()}));
    EXPECT_EQ(copied->spare.holder, &copiedAxle);
    EXPECT_EQ(copied->spare.count, 2);
    ASSERT_EQ(copied->spares.size(), 2u);
    EXPECT_EQ(copied->spares[0].holder, &garage);
    EXPECT_EQ(copied->spares[1].holder, &copiedAxle);
    EXPECT_EQ(copied->spares[1].count, 4);
    EXPECT_EQ(copied->self, copied);
    EXPECT_EQ(copied->model, "hatchback");
    EXPECT_FLOAT_EQ(copiedWheel->radius, 0.4f);
    EXPECT_EQ(copy.name, "Car");
    EXPECT_EQ(copy.tag, "Vehicle");
    EXPECT_EQ(copy.transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(copiedAxle.transform().localPosition(), (Vector3{0, 0, 1.5f}));

    // The template is untouched.
    EXPECT_EQ(chassis.frontAxle, &axle);
    EXPECT_EQ(chassis.self, &chassis);
    EXPECT_EQ(chassis.spares[1].holder, &axle);
}

// Three frames follow the two instantiations, so a second waking in a later frame would be counted
// as well. The first copy is given a position and must already stand at x = 5 when its Awake runs.
TEST_F(InstantiateTest, CopyWakesOnceAndTheTemplateNever) {
    GameObject& first = world.scene().Instantiate(car, Vector3{5, 0, 0}, Quaternion::identity());
    GameObject& second = world.scene().Instantiate(car);
    world.frames(3);
    EXPECT_EQ(first.GetComponent<Chassis>()->awakenings, 1);
    EXPECT_EQ(first.GetComponent<Chassis>()->awakePosition, (Vector3{5, 0, 0}));
    EXPECT_EQ(second.GetComponent<Chassis>()->awakenings, 1);
    EXPECT_EQ(chassis.awakenings, 0);
    EXPECT_TRUE(first.activeInHierarchy());
    EXPECT_FALSE(car.activeInHierarchy());
    EXPECT_TRUE(car.isTemplate());
    EXPECT_FALSE(first.isTemplate());
}

// The template exists from the fixture on, yet lookups by name, tag and type miss it. Once a copy
// is made, the same name and type lookups give that copy alone, although the template is also
// called "Car".
TEST_F(InstantiateTest, TemplateIsNeverFoundBySearches) {
    EXPECT_EQ(world.scene().Find("Car"), nullptr);
    EXPECT_EQ(world.scene().FindWithTag("Vehicle"), nullptr);
    EXPECT_TRUE(world.scene().FindObjectsOfType<Chassis>(true).empty());
    GameObject& copy = world.scene().Instantiate(car);
    EXPECT_EQ(world.scene().Find("Car"), &copy);
    EXPECT_EQ(world.scene().FindObjectsOfType<Chassis>(),
              (std::vector<Chassis*>{copy.GetComponent<Chassis>()}));
}

// The template's own active switch carries over to the copy. Activation then runs Awake inside the
// SetActive call, since no frame passes before the count is read again.
TEST_F(InstantiateTest, CopyOfAnInactiveTemplateStaysInactive) {
    car.SetActive(false);
    GameObject& copy = world.scene().Instantiate(car);
    world.frame();
    EXPECT_FALSE(copy.activeInHierarchy());
    EXPECT_EQ(copy.GetComponent<Chassis>()->awakenings, 0);
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Chassis>()->awakenings, 1);
}

// The new copy becomes part of the tree being copied, so a walk that also visited new objects
// would copy too much. In the first round the tree has 2 objects and grows to 4. In the second
// round those 4 are copied beneath the axle, giving 4 more.
TEST_F(InstantiateTest, CopyOfALiveObjectUnderItselfCopiesOnlyTheOriginalTree) {
    auto size = [](const GameObject& root) {
        return root.GetComponentsInChildren<Transform>(true).size();
    };
    GameObject& live = world.scene().Instantiate(car);
    GameObject& liveAxle = live.transform().GetChild(0)->gameObject();
    for (Transform* parent : {&live.transform(), &liveAxle.transform()}) {
        // Both sizes are taken before the copy is made, because the copy is attached inside the
        // live tree and would change them.
        const std::size_t original = size(live);
        const std::size_t before = world.scene().objectsInHierarchyOrder().size();
        GameObject& copy = world.scene().Instantiate(live, parent);
        EXPECT_EQ(copy.transform().parent(), parent);
        EXPECT_EQ(size(copy), original);
        EXPECT_EQ(world.scene().objectsInHierarchyOrder().size(), before + original);
    }
}

}  // namespace
