/*
 * Publishes test components through static describe() functions, whose strings are the names that
 * expressions and script lines use. References let an expression walk from PrintProbe into
 * ProbeTarget, and the commands leave their effect in plain fields for tests to read.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.h"

// Component types for the script player's and print's tests: fields of every shape print
// walks, and commands of every argument kind call takes.
namespace app_test {

struct ProbeSettings {
    float volume = 0.5f;
    bool loud = false;

    // The order here is the key order when the whole struct is printed: volume, then loud.
    static void describe(engine::Describe<ProbeSettings>& d) {
        d.field("volume", &ProbeSettings::volume).field("loud", &ProbeSettings::loud);
    }
};

class ProbeTarget : public engine::Behaviour {
public:
    int hits = 0;
    std::string lastWord;

    void hit() { ++hits; }
    void say(const std::string& word) { lastWord = word; }
    void add(int amount) { hits += amount; }

    // A warning about an unknown command lists the commands in this order, "hit say add", and a
    // test checks that text.
    static void describe(engine::Describe<ProbeTarget>& d) {
        d.field("hits", &ProbeTarget::hits)
            .field("lastWord", &ProbeTarget::lastWord)
            .command("hit", &ProbeTarget::hit)
            .command("say", &ProbeTarget::say)
            .command("add", &ProbeTarget::add);
    }
};

class PrintProbe : public engine::Behaviour {
public:
    // The tests expect these starting values, so changing one means changing the tables there.
    int count = 3;
    float ratio = 0.1f;
    std::string label = "hello";
    std::vector<int> numbers{4, 5};
    engine::Ref<engine::GameObject> panel;
    engine::Ref<ProbeTarget> target;
    ProbeSettings settings;
    std::vector<engine::Ref<engine::GameObject>> panels;

    static void describe(engine::Describe<PrintProbe>& d) {
        d.field("count", &PrintProbe::count)
            .field("ratio", &PrintProbe::ratio)
            .field("label", &PrintProbe::label)
            .field("numbers", &PrintProbe::numbers)
            .field("panel", &PrintProbe::panel)
            .field("target", &PrintProbe::target)
            .field("settings", &PrintProbe::settings)
            .field("panels", &PrintProbe::panels);
    }
};

}  // namespace app_test
