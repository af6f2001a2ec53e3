#pragma once

#include <string_view>

namespace engine {

class Component;
class GameObject;

// Receives everything observable that happens in a run (the command line's event trace).
// The engine holds at most one; with none, reporting costs a null check.
// Object paths are "SceneName/root/child/...".
class EventSink {
public:
    virtual ~EventSink() = default;

    virtual void sceneLoaded(std::string_view name, int buildIndex) = 0;
    virtual void activeChanged(const GameObject& object, bool on) = 0;
    virtual void enabledChanged(const Component& component, bool on) = 0;
    virtual void timeScaleChanged(float value) = 0;
    virtual void volumeChanged(float value) = 0;
    // kind: interstitial | rewarded | appopen | banner; op: show | hide; position may be empty.
    virtual void advert(std::string_view kind, std::string_view op, std::string_view position) = 0;
    // type: int | float | string; value already formatted as JSON. stored / saved: false when
    // the write or the save did not reach the file.
    virtual void storeWritten(std::string_view key, std::string_view type,
                              std::string_view valueJson, bool stored) = 0;
    virtual void storeSaved(bool saved) = 0;
    virtual void urlOpened(std::string_view url) = 0;
    // op: play | oneshot | stop
    virtual void sound(const GameObject& source, std::string_view op) = 0;
    virtual void log(std::string_view level, std::string_view message) = 0;
    virtual void commandCalled(const Component& component, std::string_view command) = 0;
    // op: enter | exit
    virtual void trigger(const GameObject& object, const GameObject& other,
                         std::string_view op) = 0;
    virtual void collision(const GameObject& object, const GameObject& other, float speed) = 0;
    virtual void printed(std::string_view expression, std::string_view valueJson) = 0;
    virtual void quit() = 0;
};

}  // namespace engine
