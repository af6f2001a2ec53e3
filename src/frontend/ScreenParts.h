#pragma once

#include <string>

#include "platform/core/Core.h"

namespace engine {
class AudioSource;
class KeyValueStore;
class Text;
}  // namespace engine

// The few things every screen does to the objects its scene hands it. A reference the scene
// left empty is skipped, as the game does with every missing optional object.
class ScreenParts {
public:
    static void show(const engine::Ref<engine::GameObject>& object, bool on);
    static void write(const engine::Ref<engine::Text>& label, std::string text);
    static void play(const engine::Ref<engine::AudioSource>& source);
    // The coin balance as the labels show it: its decimal digits, with a sign when negative.
    static std::string coins(engine::KeyValueStore& store);
    // Time scale 1, no frame-rate cap, the screen never dims: what the shop and level screens
    // set when they open.
    static void wakeScreen(engine::Engine& engine);
};
