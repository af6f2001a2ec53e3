#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/Diagnostics.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace engine {

class Adverts;
class AudioSystem;
class Device;
class Input;
class KeyValueStore;
class Scene;

// A service that wants to hear about frames (the device clock, input, audio).
class FrameListener {
public:
    virtual ~FrameListener() = default;
    virtual void beginFrame(float /*unscaledDeltaTime*/) {}
    virtual void endFrame() {}
};

// Draws the frame's picture. Called once a frame after LateUpdate and the scene systems' late
// update, before the end of the frame: what it draws has had its Start calls and is not yet
// destroyed, and a scene loaded at the end of this frame is first drawn in the next. The
// scene is null while none is active.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void renderFrame(Scene* scene) = 0;
};

// Owns the services and the scenes and runs the frame loop.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Diagnostics& diagnostics() { return diagnostics_; }
    Log& log() { return diagnostics_.log; }
    EventSink* events() const { return diagnostics_.events; }
    void setEvents(EventSink* sink) { diagnostics_.events = sink; }

    const Time& time() const { return time_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return scenes_; }
    const SceneManager& scenes() const { return scenes_; }
    Scene& activeScene() const { return scenes_.GetActiveScene(); }

    KeyValueStore& store() const { return *store_; }
    Device& device() const { return *device_; }
    Adverts& adverts() const { return *adverts_; }
    AudioSystem& audio() const { return *audio_; }
    Input& input() const { return *input_; }
    bool hasAudio() const { return audio_.service != nullptr; }
    bool hasInput() const { return input_.service != nullptr; }
    // Each service is made where its type is complete; the engine keeps it alive, and ticks it
    // each frame if it is a frame listener (the one it replaces stops being ticked).
    template <class S>
    void setStore(std::unique_ptr<S> store) {
        replace(store_, std::move(store));
    }
    template <class S>
    void setDevice(std::unique_ptr<S> device) {
        replace(device_, std::move(device));
    }
    template <class S>
    void setAdverts(std::unique_ptr<S> adverts) {
        replace(adverts_, std::move(adverts));
    }
    template <class S>
    void setAudio(std::unique_ptr<S> audio) {
        replace(audio_, std::move(audio));
    }
    template <class S>
    void setInput(std::unique_ptr<S> input) {
        replace(input_, std::move(input));
    }
    void addFrameListener(FrameListener& listener);
    void removeFrameListener(FrameListener& listener);
    // At most one; null for none (headless runs draw nothing).
    void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }

    void setTimeScale(float scale);
    // Both must be finite and above 0; anything else is reported and the setting kept.
    void setFixedDeltaTime(float step);
    void setMaximumDeltaTime(float cap);
    int targetFrameRate = -1;
    int sleepTimeout = 0;  // screen sleep timeout setting; -1 = never sleep

    // One whole frame of unscaled length unscaledDeltaTime:
    //   1. frame listeners begin the frame (input, clock)
    //   2. Start for components that became live
    //   3. fixed steps as the scaled time needs: FixedUpdate, the scene systems' step
    //      (physics and its notifications), sequences waiting for a fixed step
    //   4. Start again for anything made during the fixed steps, then Update
    //   5. due delayed calls, then due timed sequences
    //   6. LateUpdate, then the scene systems' late update
    //   7. rendering and image effects (the frame renderer)
    //   8. end of frame: due destroys, a pending scene load, frame listeners end the frame
    void frame(float unscaledDeltaTime);

    // The application goes to the background (true) or comes back (false).
    void applicationPause(bool paused);
    void noteSceneLoaded();  // resets the time since the scene loaded

private:
    template <class Service>
    struct Slot {
        std::shared_ptr<Service> service;
        FrameListener* ticks = nullptr;
        Service& operator*() const { return *service; }
    };
    template <class Service, class S>
    void replace(Slot<Service>& slot, std::unique_ptr<S> fresh) {
        if (slot.ticks) removeFrameListener(*slot.ticks);
        slot.ticks = nullptr;
        if constexpr (std::is_base_of_v<FrameListener, S>) slot.ticks = fresh.get();
        slot.service = std::move(fresh);
        if (slot.ticks) addFrameListener(*slot.ticks);
    }

    Diagnostics diagnostics_;
    Time time_;
    Random random_;
    Slot<KeyValueStore> store_;
    Slot<Device> device_;
    Slot<Adverts> adverts_;
    Slot<AudioSystem> audio_;
    Slot<Input> input_;
    std::vector<FrameListener*> frameListeners_;
    FrameRenderer* renderer_ = nullptr;
    SceneManager scenes_;  // last: scenes go before the services they use
};

}  // namespace engine
