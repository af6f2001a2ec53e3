/*
 * Loads a small menu scene whose button carries click bindings, and checks that good bindings find
 * their component and command while broken ones are refused with a message that names the place.
 * The menu() helper sets a JSON array of bindings into fixed scene text, SceneFile::parse reads
 * the text, and SceneBuilder::build fills a Scene from it. The first test then runs the loaded
 * bindings itself through runCommand; broken ones have to raise ContentError during the load.
 */
#include <gtest/gtest.h>

#include "ContentTypes.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/ContentError.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace content_test;
using testing_support::TestWorld;

namespace {

// The bindings begin on the fifth line of this text, and an expected message below says
// Mainmenu.json:5, so a line added above them would break that case.
std::string menu(const std::string& bindings) {
    return R"({ "objects": [
  { "id": "menu", "name": "Menu", "components": [
      { "type": "ContentProbe" }, { "type": "ContentTarget", "id": "menuScript" } ] },
  { "name": "PlayButton", "components": [ { "type": "ContentButton", "fields": {
      "onClick": )" +
           bindings + R"( } } ] }
] })";
}

class CommandBindingTest : public ::testing::Test {
protected:
    // Activates the scene once it is built; the tests that need only the load build into scenes of
    // their own and leave them inactive.
    void build(const std::string& text) {
        SceneBuilder::build(SceneFile::parse(text, "Mainmenu.json"), scene);
        scene.activate();
    }
    // Both lookups dereference what Find returns, so build() has to come first.
    ContentButton& button() { return *scene.Find("PlayButton")->GetComponent<ContentButton>(); }
    ContentTarget& script() { return *scene.Find("Menu")->GetComponent<ContentTarget>(); }

    TestWorld world;
    Scene scene{world.engine(), "Mainmenu", 0};
};

TEST_F(CommandBindingTest, BindingsToComponentsAndObjectsLoadAndRun) {
    build(menu(R"([ { "target": "#menuScript", "command": "ping" },
                    { "target": "#menu", "command": "add", "argument": "5" },
                    { "target": "#menuScript", "command": "say", "argument": "hello there" },
                    { "target": null, "command": "" } ])"));
    ASSERT_EQ(button().onClick.size(), 4u);
    // An object as the target means the one of its components that has the command.
    for (const Binding& binding : button().onClick) {
        // The fourth binding has neither target nor command: an empty slot that loads and has
        // nothing to run.
        if (binding.command.empty()) continue;
        ASSERT_EQ(binding.target.get(), &script()) << binding.command;
        const CommandInfo* command = binding.target->type().command(binding.command);
        CommandArgument argument;
        // Turns the stored text into the type the command declares, such as "5" into an int for
        // add.
        ASSERT_TRUE(parseArgument(command->argument, binding.argument, argument));
        EXPECT_TRUE(binding.target->runCommand(binding.command, argument));
    }
    // ping adds 1 and add adds 5.
    EXPECT_EQ(script().total, 6);
    EXPECT_EQ(script().heard, "hello there");
}

TEST_F(CommandBindingTest, ABindingWithoutItsArgumentLoadsForTheWidgetToFillIn) {
    // add takes an int, yet leaving the argument out is no load error, unlike the argument "five"
    // in the next test.
    Scene fresh(world.engine(), "Mainmenu", 0);
    EXPECT_NO_THROW(SceneBuilder::build(
        SceneFile::parse(menu(R"([ { "target": "#menuScript", "command": "add" } ])"),
                         "Mainmenu.json"),
        fresh));
}

TEST_F(CommandBindingTest, BrokenBindingsNameTheirLineAndField) {
    // The messages are looked for as parts of the error text, so just the first case spells out
    // file, line, object and field. Its leading {} is accepted, which puts the broken binding at
    // index 1.
    const struct {
        const char* bindings;
        const char* message;
    } cases[] = {
        {R"([ {}, { "target": "#menuScript", "command": "jump" } ])",
         "Mainmenu.json:5: object \"PlayButton\", component ContentButton, field \"onClick[1]\": "
         "ContentTarget has no command \"jump\""},
        {R"([ { "target": "#menu", "command": "jump" } ])",
         "object \"Menu\" has no command \"jump\""},
        {R"([ { "target": "#menuScript", "command": "add", "argument": "five" } ])",
         "command \"add\" takes an int, not \"five\""},
        {R"([ { "target": "#menuScript", "command": "ping", "argument": "1" } ])",
         "command \"ping\" takes no argument, not \"1\""},
        {R"([ { "command": "ping" } ])", "the binding of command \"ping\" has no target"},
        {R"([ { "target": "#nowhere", "command": "ping" } ])",
         "field \"onClick[0].target\": unknown reference \"#nowhere\""},
    };
    for (const auto& broken : cases) {
        // A new scene for each case, so that objects from a build that broke off cannot reach the
        // next one.
        Scene fresh(world.engine(), "Mainmenu", 0);
        try {
            SceneBuilder::build(SceneFile::parse(menu(broken.bindings), "Mainmenu.json"), fresh);
            // Reached only if the load did not throw.
            ADD_FAILURE() << "loaded: " << broken.bindings;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(broken.message), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
