/*
 * Loads scenes by name from JSON files in a folder and checks the build indices, the scene that is
 * current afterwards, the events heard and the errors. The fixture writes a good Menu, a broken
 * Shop and a scene list before each test; the test then registers the files with the SceneManager,
 * through the list or by name, before it asks for a load. Failures arrive in two ways:
 * loadImmediately throws a ContentError to its caller, while LoadScene followed by a frame leaves
 * the error in the world's log. Either way the old scene stays.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ContentTypes.h"
#include "TemporaryFolder.h"
#include "platform/content/SceneFiles.h"
#include "platform/core/ContentError.h"
#include "platform/core/EventSink.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace content_test;
using testing_support::TestWorld;

namespace {

// Panel is switched off and its component disabled so that a load has both flags to apply, which
// is what the event test needs. Panel must stay the first object, because that test finds it as
// the first root.
constexpr const char* kMenu = R"({ "scene": "Menu", "objects": [
  { "name": "Panel", "active": false, "components": [ { "type": "ContentTarget", "enabled": false } ] },
  { "name": "Title" } ] })";

constexpr const char* kBrokenShop = R"({ "scene": "Shop", "objects": [
  { "name": "Counter" },
  { "name": "Till", "components": [ { "type": "ContentProbe", "fields": {
      "other": "#drawer" } } ] } ] })";

// Hears only what loading could wrongly report.
class ActivationEvents : public EventSink {
public:
    // One entry per event in order of arrival, each starting with its kind, so a single comparison
    // shows both unwanted and missing events.
    std::vector<std::string> heard;
    void sceneLoaded(std::string_view name, int) override {
        heard.push_back("scene " + std::string(name));
    }
    void activeChanged(const GameObject& object, bool) override {
        heard.push_back("active " + object.path());
    }
    void enabledChanged(const Component& component, bool) override {
        heard.push_back("enabled " + component.type().name);
    }
    // The kinds from here on leave the list untouched, so they can't upset the exact comparison
    // made after a load.
    void timeScaleChanged(float) override {}
    void volumeChanged(float) override {}
    void advert(std::string_view, std::string_view, std::string_view) override {}
    void storeWritten(std::string_view, std::string_view, std::string_view, bool) override {}
    void storeSaved(bool) override {}
    void urlOpened(std::string_view) override {}
    void sound(const GameObject&, std::string_view) override {}
    void log(std::string_view, std::string_view) override {}
    void commandCalled(const Component&, std::string_view) override {}
    void trigger(const GameObject&, const GameObject&, std::string_view) override {}
    void collision(const GameObject&, const GameObject&, float) override {}
    void printed(std::string_view, std::string_view) override {}
    void quit() override {}
};

class SceneFilesTest : public ::testing::Test {
protected:
    // Only writes the files. Registering is left to the tests, since some go through the list and
    // others name their scenes directly.
    void SetUp() override {
        folder.write("Menu.json", kMenu);
        folder.write("Shop.json", kBrokenShop);
        folder.write("scenes.json", R"(["Menu", "Shop"])");
    }

    // Declared before the world and so destroyed after it: the files exist for as long as the
    // engine that loads them.
    TemporaryFolder folder;
    TestWorld world;
    // Refers into the world's engine, so it has to be declared after the world.
    SceneManager& scenes = world.engine().scenes();
};

TEST_F(SceneFilesTest, SceneListGivesBuildIndicesInItsOrder) {
    registerSceneList(scenes, folder.path());
    EXPECT_EQ(scenes.buildIndexOf("Menu"), 1);  // the test world's own scene is 0
    EXPECT_EQ(scenes.buildIndexOf("Shop"), 2);
    scenes.loadImmediately("Menu");
    EXPECT_EQ(world.scene().name(), "Menu");
    EXPECT_EQ(world.scene().buildIndex(), 1);
    EXPECT_NE(world.scene().Find("Title"), nullptr);
}

TEST_F(SceneFilesTest, FailedLoadKeepsTheOldSceneAndLogsWhereTheFileIsBroken) {
    registerSceneList(scenes, folder.path());
    scenes.loadImmediately("Menu");
    // Kept to compare addresses later: the same pointer after the failed load means the old scene
    // was left alone, not built again.
    GameObject* title = world.scene().Find("Title");

    // This path does not throw to the caller. The outcome is checked after the next frame, in the
    // current scene and in the log.
    scenes.LoadScene("Shop");
    world.frame();
    EXPECT_EQ(world.scene().name(), "Menu");
    EXPECT_EQ(world.scene().Find("Title"), title);
    // Counter is described ahead of the fault, so finding it would mean that part of the broken
    // scene had got in.
    EXPECT_EQ(world.scene().Find("Counter"), nullptr);
    const std::string where =
        (folder.path() / "Shop.json").string() + ":4: object \"Till\", " +
        "component ContentProbe, field \"other\": unknown reference \"#drawer\"";
    EXPECT_EQ(world.log().count(LogLevel::Error, where), 1);
    // The immediate load of the same file throws instead, and must leave Menu current as well.
    EXPECT_THROW(scenes.loadImmediately("Shop"), ContentError);
    EXPECT_EQ(world.scene().name(), "Menu");
}

// Registering a broken file raises nothing; its content counts only when a load reads it. After
// the rewrite the same registration loads the new text, which also shows that the "scene" key may
// be left out.
TEST_F(SceneFilesTest, FileIsReadAtEachLoad) {
    registerSceneFiles(scenes, folder.path(), {"Shop"});
    EXPECT_THROW(scenes.loadImmediately("Shop"), ContentError);
    folder.write("Shop.json", R"({ "objects": [ { "name": "Counter" } ] })");
    scenes.loadImmediately("Shop");
    EXPECT_NE(world.scene().Find("Counter"), nullptr);
}

TEST_F(SceneFilesTest, LoadingReportsNoFlagChangesOnlyTheLoad) {
    registerSceneList(scenes, folder.path());
    ActivationEvents events;
    world.engine().setEvents(&events);
    scenes.loadImmediately("Menu");
    // The sink is a local while the world belongs to the fixture and outlives it, so it is taken
    // out before the test ends.
    world.engine().setEvents(nullptr);
    // Exactly one entry: applying "active": false and "enabled": false from the file must not
    // count as a change.
    EXPECT_EQ(events.heard, std::vector<std::string>{"scene Menu"});
    GameObject& panel = world.scene().roots()[0]->gameObject();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(panel.GetComponent<ContentTarget>()->enabled());
}

TEST_F(SceneFilesTest, MissingFilesAndBadListsAreContentErrors) {
    // No Garage.json exists, yet registering the name is accepted; the error comes with the load.
    registerSceneFiles(scenes, folder.path(), {"Garage"});
    try {
        scenes.loadImmediately("Garage");
        ADD_FAILURE() << "loaded a missing file";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("Garage.json: cannot be read"), std::string::npos);
    }
    const struct {
        const char* list;
        const char* message;
    } lists[] = {
        {R"({"Menu": 0})", "scenes.json:1: expected an array of scene names"},
        {"[\"Menu\",\n \"Menu\"]", "scenes.json:2: scene \"Menu\" listed twice"},
        {R"(["../../secrets"])", "scenes.json:1: a scene name is a file name without folders"},
        {R"([".hidden"])", "a scene name is a file name without folders or a leading '.'"},
        {R"([""])", "a scene name is a file name"},
    };
    for (const auto& bad : lists) {
        folder.write("scenes.json", bad.list);
        try {
            readSceneList(folder.path());
            ADD_FAILURE() << "read " << bad.list;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos)
                << error.what();
        }
    }
}

// The variable belongs to the whole process, so it is unset at the end. The checks are EXPECT, not
// ASSERT, so that a failed one still reaches that line.
TEST(ContentDirectoryTest, EnvironmentChoosesTheFolder) {
    TemporaryFolder folder;
    ::setenv("CITYGAME_CONTENT", folder.path().c_str(), 1);
    EXPECT_EQ(contentDirectory(), folder.path());
    ::setenv("CITYGAME_CONTENT", (folder.path() / "missing").c_str(), 1);
    // The variable now names a subfolder that was never created, which must be an error and not a
    // silent fallback.
    EXPECT_THROW(contentDirectory(), ContentError);
    ::unsetenv("CITYGAME_CONTENT");
}

}  // namespace
