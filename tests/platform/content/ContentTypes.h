/*
 * Declares the components, records and enums that the content tests fill from scene text. Each
 * describe() ties JSON names to members, and for ContentTarget also command names to methods; a
 * member not listed there cannot be set from a scene. ContentProbe nests the records and holds the
 * references, ContentTarget is what references and commands lead to, and ContentButton holds the
 * bindings.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.h"

// Component types with a field of every kind a scene file can set.
namespace content_test {

// Scene text uses the names given in EnumNames at the end, which have to follow this order.
enum class Mood { Calm, Angry, Sleepy };
// Has no EnumNames, so scene text gives it as a number: 1 is One.
enum class Unnamed { Zero, One };

// The initial values stand for whatever the JSON leaves out: { "gears": 6 } keeps a grip of 1.
struct Tuning {
    float grip = 1.0f;
    int gears = 5;
    std::vector<float> ratios;
    static void describe(engine::Describe<Tuning>& d) {
        d.field("grip", &Tuning::grip)
            .field("gears", &Tuning::gears)
            .field("ratios", &Tuning::ratios);
    }
};

// A record that holds another record and an object reference, so loading has to resolve references
// at any depth, even inside a list.
struct Wheel {
    std::string label;
    Tuning tuning;
    engine::Ref<engine::GameObject> hub;
    static void describe(engine::Describe<Wheel>& d) {
        d.field("label", &Wheel::label).field("tuning", &Wheel::tuning).field("hub", &Wheel::hub);
    }
};

class ContentTarget : public engine::Behaviour {
public:
    float power = 0;
    // This and heard are not described as fields: they are where the commands leave their effect
    // for the tests to read.
    int total = 0;
    std::string heard;
    void ping() { ++total; }
    void add(int amount) { total += amount; }
    void say(const std::string& text) { heard = text; }
    static void describe(engine::Describe<ContentTarget>& d) {
        // The three commands cover no argument, an int and a text.
        d.field("power", &ContentTarget::power)
            .command("ping", &ContentTarget::ping)
            .command("add", &ContentTarget::add)
            .command("say", &ContentTarget::say);
    }
};

// The initial values of the plain fields differ from those in the scene test, so a field that was
// not loaded shows up.
class ContentProbe : public engine::Behaviour {
public:
    bool flag = false;
    int count = 3;
    float speed = 1.5f;
    std::string label = "default";
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Quaternion rotation;
    engine::Color tint = engine::Color::white();
    engine::Rect area;
    engine::AnimationCurve curve;
    Mood mood = Mood::Calm;
    Unnamed unnamed = Unnamed::Zero;
    engine::Ref<engine::GameObject> other;
    engine::Ref<ContentTarget> target;
    engine::Ref<engine::Transform> anchor;
    std::vector<int> numbers;
    std::vector<engine::Ref<engine::GameObject>> friends;
    std::vector<engine::Ref<ContentTarget>> targets;
    Wheel wheel;
    std::vector<Wheel> wheels;
    Tuning drivetrain;  // its grip is named as the probe's own

    static void describe(engine::Describe<ContentProbe>& d) {
        // The last entry reaches through drivetrain to its grip, so the JSON has "grip" directly
        // among the probe's fields, with no object around it.
        d.field("flag", &ContentProbe::flag)
            .field("count", &ContentProbe::count)
            .field("speed", &ContentProbe::speed)
            .field("label", &ContentProbe::label)
            .field("v2", &ContentProbe::v2)
            .field("v3", &ContentProbe::v3)
            .field("v4", &ContentProbe::v4)
            .field("rotation", &ContentProbe::rotation)
            .field("tint", &ContentProbe::tint)
            .field("area", &ContentProbe::area)
            .field("curve", &ContentProbe::curve)
            .field("mood", &ContentProbe::mood)
            .field("unnamed", &ContentProbe::unnamed)
            .field("other", &ContentProbe::other)
            .field("target", &ContentProbe::target)
            .field("anchor", &ContentProbe::anchor)
            .field("numbers", &ContentProbe::numbers)
            .field("friends", &ContentProbe::friends)
            .field("targets", &ContentProbe::targets)
            .field("wheel", &ContentProbe::wheel)
            .field("wheels", &ContentProbe::wheels)
            .field("grip", &ContentProbe::drivetrain, &Tuning::grip);
    }
};

// The shape the UI's buttons give their click bindings.
struct Binding {
    // Typed as the base Component so that one list can bind to components of different types.
    engine::Ref<engine::Component> target;
    std::string command;
    // Kept as text, since its type depends on the command; it is converted when the command is
    // known.
    std::string argument;
    static void describe(engine::Describe<Binding>& d) {
        d.field("target", &Binding::target)
            .field("command", &Binding::command)
            .field("argument", &Binding::argument);
    }
};

class ContentButton : public engine::Behaviour {
public:
    std::vector<Binding> onClick;
    static void describe(engine::Describe<ContentButton>& d) {
        d.field("onClick", &ContentButton::onClick);
    }
};

// Not a behaviour: always enabled.
class ContentPlain : public engine::Component {};

}  // namespace content_test

// Stands outside content_test because a specialization has to be declared in a namespace that
// encloses the template.
template <>
struct engine::EnumNames<content_test::Mood> {
    // Names go by position, so Angry stands for the value 1.
    static inline const EnumInfo info{{"Calm", "Angry", "Sleepy"}};
};
