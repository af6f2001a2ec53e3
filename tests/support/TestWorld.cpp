#include "support/TestWorld.h"

#include <cmath>

namespace testing_support {

TestWorld::TestWorld() : log_(engine_.log()) {
    addScene("Test");
    engine_.scenes().loadImmediately("Test");
}

TestWorld::~TestWorld() = default;

engine::GameObject& TestWorld::object(std::string name, engine::GameObject* parent) {
    return scene().CreateGameObject(std::move(name), parent ? &parent->transform() : nullptr);
}

void TestWorld::frames(int count, float unscaledDeltaTime) {
    for (int i = 0; i < count; ++i) frame(unscaledDeltaTime);
}

void TestWorld::advance(float seconds, float unscaledDeltaTime) {
    const int count = static_cast<int>(std::ceil(seconds / unscaledDeltaTime - 1e-4f));
    frames(count, unscaledDeltaTime);
}

void TestWorld::addScene(std::string name, engine::SceneManager::Builder builder) {
    if (!builder) builder = [](engine::Scene&) {};
    engine_.scenes().add(std::move(name), std::move(builder));
}

}  // namespace testing_support
