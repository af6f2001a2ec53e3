/*
 * Assembles an engine with test services and steps it frame by frame. The engine owns the store,
 * device and adverts, while raw pointers taken before the handover let tests reach them.
 */
#include "support/TestWorld.h"

#include <cmath>

namespace testing_support {

TestWorld::TestWorld() : log_(engine_.log()) {
    auto store = std::make_unique<engine::MemoryStore>(engine_.diagnostics());
    store_ = store.get();
    engine_.setStore(std::move(store));
    auto device = std::make_unique<engine::TestDevice>(engine_.diagnostics());
    device_ = device.get();
    engine_.setDevice(std::move(device));
    // Both functions read the device and the clock when called, so a network change made later by
    // a test still counts.
    auto adverts = std::make_unique<engine::RecordingAdverts>(
        engine_.diagnostics(), [this] { return device_->networkReachable(); },
        [this] { return engine_.time().unscaledTimeExact(); });
    adverts_ = adverts.get();
    engine_.setAdverts(std::move(adverts));
    engine::SilentAudio::install(engine_);
    engine::Input::install(engine_);
    clock_ = std::make_unique<engine::DeviceClock>(*device_);
    engine_.addFrameListener(*clock_);
    // The scene comes last, when the services are in place.
    addScene("Test");
    engine_.scenes().loadImmediately("Test");
}

TestWorld::~TestWorld() {
    // clock_ is declared after engine_ and so is destroyed first; without this the engine would be
    // left with a dangling listener.
    engine_.removeFrameListener(*clock_);
}

engine::GameObject& TestWorld::object(std::string name, engine::GameObject* parent) {
    return scene().CreateGameObject(std::move(name), parent ? &parent->transform() : nullptr);
}

void TestWorld::frames(int count, float unscaledDeltaTime) {
    for (int i = 0; i < count; ++i) frame(unscaledDeltaTime);
}

void TestWorld::advance(float seconds, float unscaledDeltaTime) {
    // The small slack absorbs float rounding: 0.05 s at 1/60 s is 3 frames, even if the quotient
    // comes out slightly above 3.
    const int count = static_cast<int>(std::ceil(seconds / unscaledDeltaTime - 1e-4f));
    frames(count, unscaledDeltaTime);
}

void TestWorld::addScene(std::string name, engine::SceneManager::Builder builder) {
    // An empty builder is replaced by one that does nothing, so the scene manager gets something
    // it can call.
    if (!builder) builder = [](engine::Scene&) {};
    engine_.scenes().add(std::move(name), std::move(builder));
}

}  // namespace testing_support
