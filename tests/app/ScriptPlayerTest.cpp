#include <gtest/gtest.h>

#include <sstream>

#include "Probes.h"
#include "app/ScriptPlayer.h"
#include "app/TraceWriter.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using app_test::ProbeTarget;

// Hands memory and network changes to the world's TestDevice, where the tests read them back. It
// keeps a reference, so the device must outlive it.
class FakeOverrides : public app::DeviceOverrides {
public:
    explicit FakeOverrides(engine::TestDevice& device) : device_(device) {}
    void setMemoryMB(int megabytes) override { device_.setMemoryMB(megabytes); }
    void setNetworkReachable(bool reachable) override { device_.setNetworkReachable(reachable); }

private:
    engine::TestDevice& device_;
};

// A world with the script player in the frame order the game uses, and the trace kept.
class ScriptPlayerTest : public ::testing::Test {
protected:
    ScriptPlayerTest() : trace(traceText, world.engine().time()), overrides(world.device()) {
        world.engine().setEvents(&trace);
        target = &world.make<ProbeTarget>("Target");
    }
    // Members are destroyed in reverse order, so the trace and the player go before the world.
    // Both are detached here so that the engine is not left pointing at them while it shuts down.
    // The player is null in a test that never called play().
    ~ScriptPlayerTest() override {
        world.engine().setEvents(nullptr);
        if (player) world.engine().removeFrameListener(*player);
    }

    // Call this once per test, after which frames can run: the destructor removes only the player
    // held at the end. A script that does not parse throws here, before any frame.
    void play(const std::string& script) {
        player = std::make_unique<app::ScriptPlayer>(world.engine(), overrides,
                                                     app::Script::parse(script, "test.txt"));
        // The player joins the frame loop before Input is installed. FeedsInputDeviceAndPause
        // depends on this order: a key fed by the script has to count in the same frame.
        world.engine().addFrameListener(*player);
        input = &engine::Input::install(world.engine());
    }

    // A button on the screen's canvas ("Menu"), each beside the last, so that a tap at its
    // centre lands on it.
    engine::Button& button(const std::string& name, const std::string& command,
                           const std::string& argument = {}) {
        auto& made = world.make<engine::Button>(name, &menu());
        // The click is bound to the fixture's target by command name, with the argument kept as
        // text, so "10" for add is converted when the button is pressed.
        made.onClick.calls.push_back({engine::Ref<engine::Component>(target), command, argument});
        onScreen(made.gameObject(), nextColumn_++);
        return made;
    }
    engine::GameObject& menu() {
        // Made on first use and then shared, so tests without buttons have no canvas and all
        // buttons of one test lie on the same one.
        if (!menu_) {
            menu_ = &world.object("Menu");
            world.add<engine::Canvas>(*menu_);
        }
        return *menu_;
    }
    void onScreen(engine::GameObject& element, int column) {
        world.add<engine::Image>(element);
        auto& rect = world.add<engine::RectTransform>(element);
        rect.sizeDelta = {100, 40};
        // Columns are 120 apart and elements 100 wide, which leaves a gap of 20: column 0 is
        // centred at -500 and column 1 at -380, so neighbours do not cover each other's centre.
        rect.setAnchoredPosition({-500.0f + 120.0f * static_cast<float>(column), 0});
    }

    std::string warnings() {
        std::string all;
        // Each message ends with a newline, so a test can search for a fragment ending in "\n" to
        // prove that the message stops there.
        for (const auto& message : world.log().messages())
            if (message.level == engine::LogLevel::Warning) all += message.text + "\n";
        return all;
    }

    // Declaration order matters: trace and overrides are built from the world and traceText, which
    // must therefore come first and be destroyed later.
    testing_support::TestWorld world;
    std::ostringstream traceText;
    app::TraceWriter trace;
    FakeOverrides overrides;
    ProbeTarget* target;
    std::unique_ptr<app::ScriptPlayer> player;
    // Null until play() installs the input.
    engine::Input* input = nullptr;

private:
    engine::GameObject* menu_ = nullptr;
    int nextColumn_ = 0;
};

// With frames of 1/60 s, the commands fall due in frames 3 and 6. The two at 0.1 share a frame,
// and finished() turns true only when the last one has run.
TEST_F(ScriptPlayerTest, RunsEachCommandAtTheFirstFrameAtOrAfterItsTime) {
    play("0.05 call ProbeTarget.hit\n0.1 call ProbeTarget.hit\n0.1 call ProbeTarget.hit\n");
    world.frames(2);  // 0.033 s
    EXPECT_EQ(target->hits, 0);
    world.frame();  // 0.05 s
    EXPECT_EQ(target->hits, 1);
    world.frames(2);  // 0.083 s
    EXPECT_EQ(target->hits, 1);
    EXPECT_FALSE(player->finished());
    world.frame();  // 0.1 s: both, in order
    EXPECT_EQ(target->hits, 3);
    EXPECT_TRUE(player->finished());
    // Game time moves at the start of a frame: "gt" already counts the frame the command runs in.
    EXPECT_NE(traceText.str().find(R"({"t":0.05,"gt":0.05,"f":3,"ev":"call","obj":"Test/Target",)"
                                   R"("component":"ProbeTarget","command":"hit"})"),
              std::string::npos)
        << traceText.str();
}

TEST_F(ScriptPlayerTest, CallConvertsTheArgumentAndFindsTheObjectByPath) {
    auto& holder = world.object("Holder");
    auto& second = world.make<ProbeTarget>("Second", &holder);
    // Two ProbeTargets exist. A bare type name reaches the fixture's, while a path before the
    // colon picks the other, with or without the scene name in front. The rest of the line is one
    // argument, so "two words" arrives whole.
    play(
        "0 call ProbeTarget.add 4\n"
        "0 call Holder/Second:ProbeTarget.say two words\n"
        "0 call Test/Holder/Second:ProbeTarget.add 1\n");
    world.frame();
    EXPECT_EQ(target->hits, 4);
    EXPECT_EQ(second.lastWord, "two words");
    EXPECT_EQ(second.hits, 1);
    EXPECT_EQ(warnings(), "");
}

TEST_F(ScriptPlayerTest, CallThatCannotRunWarnsAndTheRunGoesOn) {
    // All seven lines are due at time 0, so a single frame has to get past six bad ones to reach
    // the good one.
    play(
        "0 call ProbeTarget.add lots\n"
        "0 call ProbeTarget.hit 3\n"
        "0 call ProbeTarget.add\n"
        "0 call ProbeTarget.jump\n"
        "0 call Missing:ProbeTarget.hit\n"
        "0 call Nothing.hit\n"
        "0 call ProbeTarget.hit\n");
    world.frame();
    const std::string said = warnings();
    // The fragment "takes an int\n" ends in a newline to match the call with no argument; the call
    // with "lots" continues with a comma after the same words.
    for (const char* fragment :
         {"script line 1 \"0 call ProbeTarget.add lots\": ProbeTarget.add takes an int, not "
          "\"lots\"",
          "ProbeTarget.hit takes no argument, not \"3\"", "ProbeTarget.add takes an int\n",
          "ProbeTarget has no command \"jump\"; its commands are hit say add",
          "there is no object \"Missing\" in scene \"Test\"",
          "there is no component type named \"Nothing\""})
        EXPECT_NE(said.find(fragment), std::string::npos) << fragment << "\n" << said;
    // One hit also shows that the failing calls changed nothing, including "hit 3", whose command
    // exists but takes no argument.
    EXPECT_EQ(target->hits, 1) << "the last line still ran";
}

TEST_F(ScriptPlayerTest, ClickPressesButtonsByNamePathOrBinding) {
    button("Play", "hit");
    button("Shop", "add", "10");
    button("Talk", "say", "hello");
    play("0 click Play\n0 click Menu/Shop\n0 click ProbeTarget.say\n");
    world.frame();
    // Play adds 1 and Shop adds 10. The third click names no button: ProbeTarget.say finds Talk
    // through the command bound to it.
    EXPECT_EQ(target->hits, 11);
    EXPECT_EQ(target->lastWord, "hello");
}

// The two cases fail at different steps. An inactive button is not found at all, just like a name
// that does not exist, while a locked one is found and then refused.
TEST_F(ScriptPlayerTest, ClickSkipsInactiveAndNonInteractableButtons) {
    button("Hidden", "hit").gameObject().SetActive(false);
    button("Locked", "hit").interactable = false;
    play("0 click Hidden\n0 click Locked\n0 click Nowhere\n");
    world.frame();
    EXPECT_EQ(target->hits, 0);
    const std::string said = warnings();
    EXPECT_NE(said.find("there is no active button \"Hidden\""), std::string::npos) << said;
    EXPECT_NE(said.find("the button Test/Menu/Locked is not interactable"), std::string::npos)
        << said;
    EXPECT_NE(said.find("there is no active button \"Nowhere\""), std::string::npos) << said;
}

TEST_F(ScriptPlayerTest, ClickIsATapAtTheButtonsCentre) {
    // A lock overlay over the button, with its own button that does nothing.
    auto& locked = button("LockedLevel", "hit");
    // As a child of the button, Lock is drawn over it and is the first thing a tap at the centre
    // meets.
    auto& lock = world.make<engine::Button>("Lock", &locked.gameObject());
    world.add<engine::Image>(lock.gameObject());
    // A button that cannot be pressed still takes the tap; it does not pass through to LockedLevel
    // beneath.
    lock.interactable = false;
    // A panel drawn in front of a button.
    button("Covered", "hit");
    auto& panel = world.object("Panel", &menu());
    // LockedLevel took column 0 and Covered column 1, so this puts the panel exactly over Covered.
    // It is made later under the same menu and therefore lies in front.
    onScreen(panel, 1);
    // A button on a canvas that is switched off.
    auto& hiddenScreen = world.object("HiddenScreen");
    // Only the canvas component is off, the object stays active. The button is therefore still
    // found, and the warning is about the tap, not about a missing button.
    world.add<engine::Canvas>(hiddenScreen).setEnabled(false);
    auto& offScreen = world.make<engine::Button>("OffScreen", &hiddenScreen);
    onScreen(offScreen.gameObject(), 5);
    offScreen.onClick.calls.push_back({engine::Ref<engine::Component>(target), "hit", ""});

    play(
        "0 click LockedLevel\n0 click Covered\n0 click OffScreen\n"
        "1 click LockedLevel\n1 click Covered\n");
    world.frame();
    EXPECT_EQ(target->hits, 0);
    const std::string said = warnings();
    for (const char* expected :
         {"the tap at the centre of Test/Menu/LockedLevel lands on Test/Menu/LockedLevel/Lock",
          "the tap at the centre of Test/Menu/Covered lands on Test/Menu/Panel",
          "nothing on screen takes a tap at the centre of Test/HiddenScreen/OffScreen"})
        EXPECT_NE(said.find(expected), std::string::npos) << expected << "\n" << said;

    // Once the lock and the panel are gone, the same taps press the buttons.
    panel.SetActive(false);
    lock.gameObject().SetActive(false);
    // Reaches the commands at time 1. Two hits mean that both buttons, blocked a moment ago, were
    // pressed once each.
    world.advance(1);
    EXPECT_EQ(target->hits, 2);
}

TEST_F(ScriptPlayerTest, TypeSetsTheFieldAndEndsTheEdit) {
    auto& fieldObject = world.object("NameField");
    auto& label = world.make<engine::Text>("Label", &fieldObject);
    auto& field = world.add<engine::InputField>(fieldObject);
    field.textComponent = &label;
    std::vector<std::string> events;
    field.onValueChanged.AddListener(
        [&](const std::string& text) { events.push_back("changed " + text); });
    field.onEndEdit.AddListener(
        [&](const std::string& text) { events.push_back("ended " + text); });
    // The same field is named in three ways: by its object, through a component's field, and by
    // the text object inside it. Target is none of these and must only cause a warning.
    play(
        "0 type NameField Big Al\n0.1 type InputField.textComponent Sam\n0.2 type Label Jo\n"
        "0.3 type Target x\n");
    world.advance(0.35f);
    // Each command gives one change with the complete text, not one per character, followed by the
    // end of the edit.
    EXPECT_EQ(events, (std::vector<std::string>{"changed Big Al", "ended Big Al", "changed Sam",
                                                "ended Sam", "changed Jo", "ended Jo"}));
    EXPECT_EQ(label.text, "Jo");
    EXPECT_NE(warnings().find("Target is not an input field or the text inside one"),
              std::string::npos)
        << warnings();
}

// What the game sees of the keyboard during each frame's Update.
struct KeyProbe : engine::Behaviour {
    std::vector<std::string> seen;
    // Adds one entry per frame, made of all the states that hold: a key just pressed gives
    // "downheld", an untouched one an empty string.
    void Update() override {
        const engine::Input& input = engine().input();
        seen.push_back(std::string(input.GetKeyDown(engine::KeyCode::W) ? "down" : "") +
                       (input.GetKey(engine::KeyCode::W) ? "held" : "") +
                       (input.GetKeyUp(engine::KeyCode::W) ? "up" : ""));
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
};

TEST_F(ScriptPlayerTest, FeedsInputDeviceAndPause) {
    auto& keys = world.make<KeyProbe>("Keys");
    play(
        "0 key down W\n0 axis Horizontal 0.5\n0 pointer down 100 200\n"
        "0 device memory 1024\n0 device network off\n0 device clock 2026-12-23T05:04:09\n"
        "0 pause on\n0.05 key up W\n0.05 pause off\n");
    world.frame();
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(input->mousePosition(), engine::Vector2(100, 200));
    EXPECT_TRUE(input->GetMouseButton(0));
    EXPECT_EQ(world.device().memoryMB(), 1024);
    EXPECT_FALSE(world.device().networkReachable());
    EXPECT_EQ(world.device().now(), *engine::DateTime::fromCivil(2026, 12, 23, 5, 4, 9));
    // Frame 2 (0.033 s) still holds the key, frame 3 (0.05 s) runs the key up and pause off, and
    // frame 4 has nothing left to report.
    world.frames(3);
    EXPECT_EQ(keys.seen, (std::vector<std::string>{"downheld", "held", "up", ""}))
        << "keys fed by the script count in the frame they are fed";
    EXPECT_EQ(keys.pauses, (std::vector<bool>{true, false}));
}

TEST_F(ScriptPlayerTest, PrintWritesTheValueOrNullWithAWarning) {
    target->hits = 2;
    // The middle line fails its lookup. It must still leave a trace line, with null as its value,
    // and the reason goes to the log.
    play("0 print ProbeTarget.hits\n0 print ProbeTarget.nothing\n0 print scene\n");
    world.frame();
    const std::string lines = traceText.str();
    EXPECT_NE(lines.find(R"("ev":"print","expr":"ProbeTarget.hits","value":2})"), std::string::npos)
        << lines;
    EXPECT_NE(lines.find(R"("ev":"print","expr":"ProbeTarget.nothing","value":null})"),
              std::string::npos);
    EXPECT_NE(lines.find(R"("ev":"print","expr":"scene","value":"Test"})"), std::string::npos);
    EXPECT_NE(warnings().find("has no field \"nothing\""), std::string::npos);
}

TEST_F(ScriptPlayerTest, PlaceTeleportsTheObjectAndStopsItsBody) {
    auto& holder = world.object("Holder");
    // The parent is moved so that world and local positions differ: writing 5 as a local x would
    // put the ball at 105.
    holder.transform().setPosition({100, 0, 0});
    auto& ball = world.object("Ball", &holder);
    world.add<engine::SphereCollider>(ball);
    auto& body = world.add<engine::Rigidbody>(ball);
    body.useGravity = false;
    auto& marker = world.object("Marker");
    marker.transform().setEulerAngles({10, 20, 30});
    // The fourth number for Ball is a yaw in degrees; Marker has none and must keep its rotation.
    play("0.1 place Holder/Ball 5 6 -7 90\n0.1 place Marker 1 2 3\n0.1 place Nowhere 1 2 3\n");
    world.frame();
    body.setVelocity({10, 0, 0});
    body.setAngularVelocity({0, 3, 0});
    // The time is now about 0.067 s, still before the place at 0.1. At 10 units per second the
    // ball has travelled well past the 100.3 checked below.
    world.advance(0.05f);
    ASSERT_GT(ball.transform().position().x, 100.3f) << "moving before the place";

    world.advance(0.1f);  // the place, then physics steps
    EXPECT_LT(engine::Vector3::Distance(ball.transform().position(), {5, 6, -7}), 1e-4f)
        << "world position under a moved parent, kept by the steps after";
    EXPECT_LT(engine::Vector3::Distance(body.position(), {5, 6, -7}), 1e-4f) << "the body too";
    EXPECT_LT(
        engine::Quaternion::Angle(ball.transform().rotation(), engine::Quaternion::Euler(0, 90, 0)),
        0.01f);
    // Had the old velocity survived, the physics steps after the place would have carried the ball
    // away from its new position.
    EXPECT_EQ(body.velocity(), engine::Vector3::zero());
    EXPECT_EQ(body.angularVelocity(), engine::Vector3::zero());
    // Without a yaw the rotation stays.
    EXPECT_EQ(marker.transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_LT(engine::Quaternion::Angle(marker.transform().rotation(),
                                        engine::Quaternion::Euler(10, 20, 30)),
              0.01f);
    EXPECT_NE(warnings().find("script line 3 \"0.1 place Nowhere 1 2 3\": there is no object "
                              "\"Nowhere\" in scene \"Test\""),
              std::string::npos)
        << warnings();
}

TEST_F(ScriptPlayerTest, QuitAsksTheDeviceToQuit) {
    play("0.05 quit\n");
    // Two frames reach 0.033 s, short of 0.05; the third gets there and the request appears on the
    // device.
    world.frames(2);
    EXPECT_FALSE(world.device().quitRequested());
    world.frame();
    EXPECT_TRUE(world.device().quitRequested());
    EXPECT_NE(traceText.str().find(R"({"t":0.05,"gt":0.05,"f":3,"ev":"quit"})"), std::string::npos)
        << traceText.str();
}

}  // namespace
