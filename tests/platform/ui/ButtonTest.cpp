/*
 * Drives a button through a test world and checks which bound commands and code listeners a click
 * runs, and in what order. Two records are compared: the lines the menu component stores when its
 * commands run, and the lines the engine's event sink stores when a command is called. The fixture
 * attaches that sink to the engine for the length of a test. Failures in bindings are read back
 * from the world's log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestParts.h"
#include "platform/ui/Button.h"
#include "support/RecordedEvents.h"

using namespace engine;
using ui_test::CommandLog;
using ui_test::UiWorld;

namespace {

// Turns a command call into a line such as "call CommandLog.ping". The empty activeChanged keeps
// activation changes out of the list, which a test compares as a whole.
class CommandEvents : public testing_support::RecordedEvents {
public:
    void commandCalled(const Component& component, std::string_view command) override {
        lines.push_back("call " + component.type().name + "." + std::string(command));
    }
    void activeChanged(const GameObject&, bool) override {}
};

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() { ui.world.engine().setEvents(&events); }
    // Detaches the sink while the engine still exists, since members are destroyed after this body
    // has run.
    ~ButtonTest() override { ui.world.engine().setEvents(nullptr); }

    CommandEvents events;
    UiWorld ui;
    CommandLog& menu = ui.world.make<CommandLog>("Menu");
    Button& button = ui.world.make<Button>("Play");
};

TEST_F(ButtonTest, ClickRunsTheBoundCommandsInOrderThenTheListeners) {
    // Arguments are stored as text and converted to the parameter's type: "5" reaches an int, and
    // "0.5" a float that std::to_string prints with six decimals.
    button.onClick.calls = {{&menu, "ping", ""},
                            {&menu, "add", "5"},
                            {&menu, "say", "hello there"},
                            {&menu, "level", "0.5"}};
    button.onClick.AddListener([this] { menu.heard.push_back("listener"); });
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(menu.heard, (std::vector<std::string>{"ping", "add 5", "say hello there",
                                                    "level 0.500000", "listener"}));
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"call CommandLog.ping", "call CommandLog.add",
                                        "call CommandLog.say", "call CommandLog.level"}))
        << "the trace sees every bound call";
}

TEST_F(ButtonTest, BrokenBindingsAreReportedAndSkipped) {
    auto& gone = ui.world.make<CommandLog>("Gone");
    // Three bindings fail in different ways: a destroyed target, an unknown command and a
    // non-numeric int. The valid one comes last to show that the run goes on past them.
    button.onClick.calls = {
        {&gone, "ping", ""}, {&menu, "jump", ""}, {&menu, "add", "five"}, {&menu, "ping", ""}};
    ui.world.scene().Destroy(gone.gameObject());
    ui.world.frame();
    button.Click();
    EXPECT_EQ(menu.heard, (std::vector<std::string>{"ping"}));
    EXPECT_EQ(ui.world.log().count(LogLevel::Warning, "Test/Play"), 3);
    EXPECT_EQ(ui.world.log().count(LogLevel::Warning, "is gone"), 1);
    EXPECT_EQ(ui.world.log().count(LogLevel::Warning, "no command \"jump\""), 1);
    EXPECT_EQ(ui.world.log().count(LogLevel::Warning, "\"five\""), 1);
}

TEST_F(ButtonTest, ButtonThatCannotBePressedRunsNothing) {
    button.onClick.calls = {{&menu, "ping", ""}};
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    // Put back before the next condition is tried, so that a refusal has one cause at a time.
    button.interactable = true;
    button.setEnabled(false);
    EXPECT_FALSE(button.Click());
    button.setEnabled(true);
    button.gameObject().SetActive(false);
    EXPECT_FALSE(button.Click());
    EXPECT_TRUE(menu.heard.empty());
}

TEST_F(ButtonTest, CopyKeepsTheBindingsButNotTheListeners) {
    button.onClick.calls = {{&menu, "ping", ""}};
    int listened = 0;
    button.onClick.AddListener([&] { ++listened; });
    GameObject& copy = ui.world.scene().Instantiate(button.gameObject());
    copy.GetComponent<Button>()->Click();
    EXPECT_EQ(menu.heard, (std::vector<std::string>{"ping"}));
    EXPECT_EQ(listened, 0);
}

}  // namespace
