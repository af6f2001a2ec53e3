#include <gtest/gtest.h>

#include "Probes.h"
#include "app/ComponentSearch.h"
#include "app/PrintExpression.h"
#include "platform/audio/SilentAudio.h"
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
        probe->panels = {panel, nullptr};
    }

    ordered_json print(const std::string& expression) {
        return app::PrintExpression::evaluate(world.engine(), expression);
    }

    testing_support::TestWorld world;
    engine::GameObject* panel;
    ProbeTarget* target;
    PrintProbe* probe;
};

TEST_F(PrintExpressionTest, ReadsFieldsOfEveryShape) {
    panel->SetActive(false);
    target->hits = 7;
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
    world.frames(60);
    EXPECT_EQ(print("time.scale"), 0.5);
    EXPECT_NEAR(print("time.game").get<double>(), 0.5, 1e-4);
    EXPECT_EQ(print("listener.volume"), 0.25);
    EXPECT_EQ(print("scene"), "Test");
    EXPECT_EQ(print("store TotalCash"), 500);
    EXPECT_EQ(print("store pic"), "image3");
    EXPECT_EQ(print("store Missing"), nullptr);
}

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
    for (const auto& [expression, fragment] : cases) {
        try {
            print(expression);
            ADD_FAILURE() << expression << " did not fail";
        } catch (const app::LookupError& error) {
            EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos)
                << expression << ": " << error.what();
        }
    }
}

TEST_F(PrintExpressionTest, NoComponentOfTheTypeInTheScene) {
    world.scene().Destroy(probe->gameObject());
    world.frame();
    EXPECT_THROW(print("PrintProbe.count"), app::LookupError);
}

}  // namespace
