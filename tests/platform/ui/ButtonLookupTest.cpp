/*
 * Tests finding a button in a scene by name or path, and by the command its click runs. The
 * fixture sets up three buttons that share one name but differ in whether they can be pressed, so
 * a lookup has to choose between them.
 */
#include <gtest/gtest.h>

#include "UiTestParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonLookup.h"

using namespace engine;
using ui_test::CommandLog;
using ui_test::UiWorld;

namespace {

class ButtonLookupTest : public ::testing::Test {
protected:
    // The locked button is at Canvas/Panel/Play; the hidden and the open one are both at
    // Canvas/Play. The hidden one is made before the open one, so taking the first match would
    // give the wrong button.
    ButtonLookupTest() {
        GameObject& panel = ui.world.object("Panel", &ui.canvasObject);
        locked = &ui.world.make<Button>("Play", &panel);
        locked->interactable = false;
        hidden = &ui.world.make<Button>("Play", &ui.canvasObject);
        hidden->gameObject().SetActive(false);
        open = &ui.world.make<Button>("Play", &ui.canvasObject);
        open->onClick.calls = {{&menu, "say", "hi"}};
        locked->onClick.calls = {{&menu, "ping", ""}};
    }

    UiWorld ui;
    // Made by ui.world, so it must be declared after ui; it exists before the constructor body
    // binds the clicks to it.
    CommandLog& menu = ui.world.make<CommandLog>("Menu");
    Button* locked = nullptr;
    Button* hidden = nullptr;
    Button* open = nullptr;
};

TEST_F(ButtonLookupTest, ByNameThePressableOneWins) {
    const Scene& scene = ui.world.scene();
    EXPECT_EQ(findButton(scene, "Play"), open);
    EXPECT_EQ(findButton(scene, "Canvas/Panel/Play"), locked) << "a path names one button";
    EXPECT_EQ(findButton(scene, "Test/Canvas/Panel/Play"), locked);
    EXPECT_EQ(findButton(scene, "Canvas/Play"), open);
    EXPECT_EQ(findButton(scene, "Quit"), nullptr);
    EXPECT_EQ(findButton(scene, "Menu"), nullptr) << "an object without a button";

    // With the open button switched off, the locked one is preferred to the hidden ones, though
    // its Click() is refused.
    open->gameObject().SetActive(false);
    EXPECT_EQ(findButton(scene, "Play"), locked) << "no pressable one: the locked one";
    EXPECT_FALSE(findButton(scene, "Play")->Click());
}

// The command has to be given in full as type and method: "say" alone finds nothing, nor does the
// right method under another type's name.
TEST_F(ButtonLookupTest, ByTheCommandItRuns) {
    const Scene& scene = ui.world.scene();
    EXPECT_EQ(findButtonBoundTo(scene, "CommandLog.say"), open);
    EXPECT_EQ(findButtonBoundTo(scene, "CommandLog.ping"), locked);
    EXPECT_EQ(findButtonBoundTo(scene, "CommandLog.add"), nullptr);
    EXPECT_EQ(findButtonBoundTo(scene, "MainMenu.say"), nullptr);
    EXPECT_EQ(findButtonBoundTo(scene, "say"), nullptr);
    findButtonBoundTo(scene, "CommandLog.say")->Click();
    EXPECT_EQ(menu.heard, (std::vector<std::string>{"say hi"}));
}

}  // namespace
