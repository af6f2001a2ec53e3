/*
 * Evaluates print expressions against a small live world and compares the JSON that comes back, or
 * the text of the LookupError, with what each test expects. The fixture builds the same starting
 * scene each time: a Panel object, a Target component under Holder, and a Probe whose fields refer
 * to both. A test then changes the scene and evaluates strings. These are Type.field chains,
 * readings of an object found by path or name, or words such as time, store and camera. Nothing
 * carries over between tests, because GoogleTest constructs a new fixture for each one.
 */
#include <gtest/gtest.h>

#include "Probes.h"
#include "app/ComponentSearch.h"
#include "app/PrintExpression.h"
#include "platform/audio/SilentAudio.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace {

using app_test::PrintProbe;
using app_test::ProbeTarget;
using nlohmann::ordered_json;

class PrintExpressionTest : public ::testing::Test {
protected:
    PrintExpressionTest() {
        engine::SilentAudio::install(world.engine());
        panel = &world.object("Panel");
        auto& holder = world.object("Holder");
        target = &world.make<ProbeTarget>("Target", &holder);
        probe = &world.make<PrintProbe>("Probe");
        probe->panel = panel;
        probe->target = target;
        // The second entry is null on purpose: an empty reference inside a list must print as null
        // and still count towards the length.
        probe->panels = {panel, nullptr};
    }

    // Each expression fails with a message that holds its fragment.
    template <std::size_t N>
    void expectLookupErrors(const std::pair<const char*, const char*> (&cases)[N]) {
        for (const auto& [expression, fragment] : cases) {
            try {
                print(expression);
                // ADD_FAILURE records the failure and lets the loop go on, so one run reports
                // every expression that wrongly succeeded. An exception of another type is not
                // caught here and ends the test.
                ADD_FAILURE() << expression << " did not fail";
            } catch (const app::LookupError& error) {
                EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos)
                    << expression << ": " << error.what();
            }
        }
    }
    // Reads the world as it is at the moment of the call, so a change made on the line before is
    // already seen. ordered_json keeps keys in insertion order and compares them in that order, so
    // "path" has to come before "active" in expected values.
    ordered_json print(const std::string& expression) {
        return app::PrintExpression::evaluate(world.engine(), expression);
    }

    testing_support::TestWorld world;
    // These three point to objects made by the world and are not deleted by the fixture.
    engine::GameObject* panel;
    ProbeTarget* target;
    PrintProbe* probe;
};

TEST_F(PrintExpressionTest, ReadsFieldsOfEveryShape) {
    panel->SetActive(false);
    target->hits = 7;
    // The ratio field holds 0.1f, which widened directly to double is 0.10000000149..., not equal
    // to the 0.1 expected here; the value has to come out as the short decimal. An object prints
    // its path and "active", a component its path and "enabled". In the braces, a list of pairs
    // that start with a string becomes a JSON object, and other lists become arrays.
    const std::pair<const char*, ordered_json> cases[] = {
        {"PrintProbe.count", 3},
        {"PrintProbe.ratio", 0.1},
        {"PrintProbe.label", "hello"},
        {"PrintProbe.numbers", {{"length", 2}, {"items", {4, 5}}}},
        {"PrintProbe.numbers[1]", 5},
        {"PrintProbe.panel", {{"path", "Test/Panel"}, {"active", false}}},
        {"PrintProbe.panel.active", false},
        {"PrintProbe.panel.name", "Panel"},
        {"PrintProbe.target", {{"path", "Test/Holder/Target"}, {"enabled", true}}},
        {"PrintProbe.target.hits", 7},
        {"PrintProbe.target.active", true},
        {"PrintProbe.settings.volume", 0.5},
        {"PrintProbe.settings", {{"volume", 0.5}, {"loud", false}}},
        {"PrintProbe.panels",
         {{"length", 2}, {"items", {{{"path", "Test/Panel"}, {"active", false}}, nullptr}}}},
        {"PrintProbe.panels[0].active", false},
        {"PrintProbe.enabled", true},
    };
    for (const auto& [expression, expected] : cases)
        EXPECT_EQ(print(expression), expected) << expression;
}

// The child is never switched off itself, as the last check confirms; "active" turns false because
// its parent is off.
TEST_F(PrintExpressionTest, ObjectActiveIsActiveInTheHierarchy) {
    auto& parent = world.object("Parent");
    auto& child = world.object("Child", &parent);
    probe->panel = &child;
    parent.SetActive(false);
    EXPECT_EQ(print("PrintProbe.panel"),
              (ordered_json{{"path", "Test/Parent/Child"}, {"active", false}}));
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(PrintExpressionTest, ReadsTimeSceneListenerAndStore) {
    world.engine().setTimeScale(0.5f);
    world.engine().audio().setListenerVolume(0.25f);
    world.store().SetInt("TotalCash", 500);
    world.store().SetString("pic", "image3");
    // Sixty frames of 1/60 s make one second, and at time scale 0.5 that is 0.5 s of game time.
    // The sum gathers rounding error, hence the tolerance below.
    world.frames(60);
    EXPECT_EQ(print("time.scale"), 0.5);
    EXPECT_NEAR(print("time.game").get<double>(), 0.5, 1e-4);
    EXPECT_EQ(print("listener.volume"), 0.25);
    EXPECT_EQ(print("scene"), "Test");
    EXPECT_EQ(print("store TotalCash"), 500);
    EXPECT_EQ(print("store pic"), "image3");
    // A key that was never set reads as null; it does not raise a LookupError.
    EXPECT_EQ(print("store Missing"), nullptr);
}

// The two counts tell the components apart: 9 is the second probe, 3 is the default still held by
// the fixture's probe.
TEST_F(PrintExpressionTest, PrefersTheComponentOnAnActiveObject) {
    probe->gameObject().SetActive(false);
    auto& second = world.make<PrintProbe>("Second");
    second.count = 9;
    EXPECT_EQ(print("PrintProbe.count"), 9);
    second.gameObject().SetActive(false);
    EXPECT_EQ(print("PrintProbe.count"), 3) << "with none active, the first inactive one";
}

TEST_F(PrintExpressionTest, SaysWhichStepFoundNothing) {
    probe->target = nullptr;
    // Messages point at the step that failed, not just at the whole expression: with target set to
    // null, PrintProbe.target.hits reports that PrintProbe.target is null. Index 2 is one past the
    // end of the two numbers.
    const std::pair<const char*, const char*> cases[] = {
        {"Nothing.count", "no component type named \"Nothing\""},
        {"PrintProbe.missing", "has no field \"missing\""},
        {"PrintProbe.numbers[2]", "has 2 items: there is no item 2"},
        {"PrintProbe.count[0]", "is not a list"},
        {"PrintProbe.count.x", "is of type int"},
        {"PrintProbe.target.hits", "PrintProbe.target is null"},
        {"PrintProbe.panel.colour", "is an object"},
        {"PrintProbe", "a field is missing"},
        {"PrintProbe.numbers[x]", "is not an index"},
        {"store ", "needs a KEY"},
    };
    expectLookupErrors(cases);
}

// Vectors print as [x, y, z]; turns read back a hair off whole degrees.
void expectVector(const ordered_json& value, engine::Vector3 expected, const std::string& what) {
    // A failed ASSERT returns from this helper alone, so the loop below does not index a value of
    // the wrong shape and the caller goes on with its next case.
    ASSERT_TRUE(value.is_array() && value.size() == 3) << what << ": " << value;
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(value[i].get<double>(), expected[static_cast<int>(i)], 1e-4)
            << what << " " << i;
}

TEST_F(PrintExpressionTest, ReadsAnObjectsPoseAndVelocityByPathOrName) {
    // Only Holder is moved and turned. Target, its child, has no pose of its own, so the numbers
    // expected for Target show that readings are in world space.
    auto& holder = *app::findObject(world.scene(), "Holder");
    holder.transform().setPosition({1, 2.5f, -3});
    holder.transform().setEulerAngles({0, 90, 0});
    auto& ball = world.add<engine::SphereCollider>(world.object("Ball")).gameObject();
    auto& body = world.add<engine::Rigidbody>(ball);
    body.useGravity = false;
    world.frame();
    // No frame runs between this and the readings, so they give exactly the velocity set here.
    body.setVelocity({4, 0, -2});
    const std::pair<const char*, engine::Vector3> cases[] = {
        {"Test/Holder/Target.position", {1, 2.5f, -3}},
        {"Holder/Target.position", {1, 2.5f, -3}},
        {"Target.position", {1, 2.5f, -3}},
        {"Holder/Target.eulerAngles", {0, 90, 0}},
        {"Ball.velocity", {4, 0, -2}},
        {"Test/Ball.velocity", {4, 0, -2}},
        // After a field that names an object or a component, and on the component itself.
        {"PrintProbe.target.position", {1, 2.5f, -3}},
        {"PrintProbe.panel.eulerAngles", {0, 0, 0}},
        {"ProbeTarget.eulerAngles", {0, 90, 0}},
    };
    for (const auto& [expression, expected] : cases)
        expectVector(print(expression), expected, expression);
    EXPECT_EQ(print("Target.position").dump(), "[1.0,2.5,-3.0]") << "exact, as floats read";
    // Compared as text because -0.0 equals 0.0 as a number and would pass expectVector unnoticed.
    EXPECT_EQ(print("Panel.eulerAngles").dump(), "[0.0,0.0,0.0]") << "no -0 outside [0, 360)";
    holder.transform().setEulerAngles({0, -90, 0});
    expectVector(print("Holder.eulerAngles"), {0, 270, 0}, "a turn to -90 reads 270");
}

TEST_F(PrintExpressionTest, AnObjectReadingThatFindsNothingSaysWhy) {
    // The slash decides how a bad name is reported: Holder/Target.colour can only be an object
    // path, so the message lists the readings an object has, while Panel.colour is taken for a
    // component type.
    const std::pair<const char*, const char*> cases[] = {
        {"Holder/Nobody.position", "there is no object \"Holder/Nobody\" in scene \"Test\""},
        {"Nobody.position", "there is no object \"Nobody\""},
        {"Holder/Target.colour",
         "an object has position, eulerAngles and velocity, not \"colour\""},
        {"Panel.velocity", "Test/Panel has no Rigidbody"},
        {"PrintProbe.panel.velocity", "Test/Panel has no Rigidbody"},
        // A name that is a component type's keeps meaning Type.field.
        {"PrintProbe.colour", "has no field \"colour\""},
        // Not a reading an object has: the expression is a Type.field.
        {"Panel.colour", "no component type named \"Panel\""},
    };
    expectLookupErrors(cases);
}

TEST_F(PrintExpressionTest, CameraIsTheObjectWhoseCameraDrawsTheScreen) {
    EXPECT_EQ(print("camera"), nullptr) << "no camera yet";
    auto& eye = world.make<engine::Camera>("Eye", panel);
    // Eye hangs under Panel and has no offset, so moving Panel gives the camera position expected
    // below.
    panel->transform().setPosition({5, 10, -20});
    auto& overlay = world.make<engine::Camera>("Overlay");
    // The higher depth puts Overlay last in drawing order, yet it must not be chosen, since it
    // clears only depth and leaves Eye's picture as the background.
    overlay.depth = 5;
    overlay.clearFlags = engine::CameraClearFlags::Depth;  // draws over Eye's picture
    EXPECT_EQ(print("camera"),
              (ordered_json{{"path", "Test/Panel/Eye"}, {"position", {5.0, 10.0, -20.0}}}));
    // Overlay is still enabled, but a camera that only draws over another does not count, so the
    // answer is null.
    eye.setEnabled(false);
    EXPECT_EQ(print("camera"), nullptr);
}

// Unlike an inactive object, which still answers, a destroyed one leaves nothing to read, even
// though the type name remains registered.
TEST_F(PrintExpressionTest, NoComponentOfTheTypeInTheScene) {
    world.scene().Destroy(probe->gameObject());
    world.frame();
    EXPECT_THROW(print("PrintProbe.count"), app::LookupError);
}

}  // namespace
