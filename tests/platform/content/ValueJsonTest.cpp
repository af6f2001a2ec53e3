/*
 * Checks how engine values turn into JSON: floats, enums, rotations and references. The json()
 * helper pairs a value's address with the description of its type, which is all valueToJson gets
 * to work from.
 */
#include <gtest/gtest.h>

#include "ContentTypes.h"
#include "platform/content/ValueJson.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace content_test;
using testing_support::TestWorld;

namespace {

template <class T>
nlohmann::ordered_json json(const T& value) {
    return valueToJson(valueTypeOf<T>(), &value);
}

TEST(ValueJsonTest, FloatsPrintInTheirShortestExactForm) {
    EXPECT_EQ(json(0.1f).dump(), "0.1");
    // The sign of a negative zero is dropped.
    EXPECT_EQ(json(-0.0f).dump(), "0.0");
    // Widened to double, 0.3f would print as 0.30000001192092896; the short form still reads back
    // as the same float.
    EXPECT_EQ(json(Vector3(0.3f, 1e-7f, 2.5f)).dump(), "[0.3,1e-07,2.5]");
}

TEST(ValueJsonTest, EnumsPrintByNameOrNumberAndRotationsAsEulerAngles) {
    EXPECT_EQ(json(Mood::Sleepy), "Sleepy");
    EXPECT_EQ(json(Unnamed::One), 1);
    const auto angles = json(Quaternion::Euler(-10, 350, -5));
    ASSERT_EQ(angles.size(), 3u);
    // Angles come back between 0 and 360: -10 reads as 350 and -5 as 355. The tolerance covers
    // rounding on the way through the quaternion.
    EXPECT_NEAR(angles[0].get<double>(), 350, 1e-3);
    EXPECT_NEAR(angles[1].get<double>(), 350, 1e-3);
    EXPECT_NEAR(angles[2].get<double>(), 355, 1e-3);
}

TEST(ValueJsonTest, ReferencesShowPathAndFlagAndReadNullOnceDestroyed) {
    TestWorld world;
    GameObject& panel = world.object("Panel");
    ContentTarget& target = world.add<ContentTarget>(world.object("Button", &panel));
    panel.SetActive(false);
    target.setEnabled(false);
    const Ref<GameObject> object(&panel);
    const Ref<ContentTarget> component(&target);
    EXPECT_EQ(json(object),
              nlohmann::ordered_json::parse(R"({"path":"Test/Panel","active":false})"));
    EXPECT_EQ(json(component),
              nlohmann::ordered_json::parse(R"({"path":"Test/Panel/Button","enabled":false})"));
    // Button is a child of Panel, so destroying Panel takes the component with it and both
    // references must read null after the frame.
    world.scene().Destroy(panel);
    world.frame();
    EXPECT_TRUE(json(object).is_null());
    EXPECT_TRUE(json(component).is_null());
    EXPECT_TRUE(json(Ref<GameObject>()).is_null());
}

}  // namespace
