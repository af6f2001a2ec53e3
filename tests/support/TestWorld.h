#pragma once

#include <string>

#include "platform/ads/RecordingAdverts.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Core.h"
#include "platform/device/DeviceClock.h"
#include "platform/device/TestDevice.h"
#include "platform/input/Input.h"
#include "platform/store/MemoryStore.h"
#include "support/CapturedLog.h"

namespace testing_support {

// A small world for tests: an engine with test services (an in-memory store, a device whose
// memory, network and clock the test sets, recording adverts, silent audio, input fed by the
// test) and an empty active scene
// "Test", frames stepped with a chosen frame time, and the log captured.
class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    TestWorld();
    ~TestWorld();

    engine::Engine& engine() { return engine_; }
    engine::Scene& scene() { return engine_.activeScene(); }
    CapturedLog& log() { return log_; }
    engine::MemoryStore& store() { return *store_; }
    engine::TestDevice& device() { return *device_; }
    engine::RecordingAdverts& adverts() { return *adverts_; }
    engine::AudioSystem& audio() { return engine_.audio(); }
    engine::Input& input() { return engine_.input(); }

    engine::GameObject& object(std::string name, engine::GameObject* parent = nullptr);
    template <class T>
    T& add(engine::GameObject& object) {
        return *object.AddComponent<T>();
    }
    // A new object carrying one component of type T.
    template <class T>
    T& make(std::string name, engine::GameObject* parent = nullptr) {
        return add<T>(object(std::move(name), parent));
    }

    void frame(float unscaledDeltaTime = kFrame) { engine_.frame(unscaledDeltaTime); }
    void frames(int count, float unscaledDeltaTime = kFrame);
    // Runs frames of the given length until at least this much unscaled time has passed.
    void advance(float seconds, float unscaledDeltaTime = kFrame);

    // Adds a scene built by the given function (empty by default).
    void addScene(std::string name, engine::SceneManager::Builder builder = {});

private:
    engine::Engine engine_;
    CapturedLog log_;
    engine::MemoryStore* store_;
    engine::TestDevice* device_;
    engine::RecordingAdverts* adverts_;
    std::unique_ptr<engine::DeviceClock> clock_;
};

}  // namespace testing_support
