#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

#include "platform/core/EventSink.h"
#include "platform/core/Time.h"

namespace app {

// The event trace: every event as one JSON object a line, flushed as written, so that a run
// that is killed still leaves every line before it. Each line starts with "t" (unscaled
// seconds since launch), "gt" (scaled seconds since the scene loaded), "f" (frame) and "ev".
class TraceWriter : public engine::EventSink {
public:
    TraceWriter(std::ostream& out, const engine::Time& time) : out_(out), time_(time) {}

    void sceneLoaded(std::string_view name, int buildIndex) override;
    void activeChanged(const engine::GameObject& object, bool on) override;
    void enabledChanged(const engine::Component& component, bool on) override;
    void timeScaleChanged(float value) override;
    void volumeChanged(float value) override;
    void advert(std::string_view kind, std::string_view op, std::string_view position) override;
    void storeWritten(std::string_view key, std::string_view type, std::string_view valueJson,
                      bool stored) override;
    void storeSaved(bool saved) override;
    void urlOpened(std::string_view url) override;
    void sound(const engine::GameObject& source, std::string_view op) override;
    void log(std::string_view level, std::string_view message) override;
    void commandCalled(const engine::Component& component, std::string_view command) override;
    void trigger(const engine::GameObject& object, const engine::GameObject& other,
                 std::string_view op) override;
    void collision(const engine::GameObject& object, const engine::GameObject& other,
                   float speed) override;
    void printed(std::string_view expression, std::string_view valueJson) override;
    void quit() override;

private:
    // A line with the time fields and the event's name, to which the event adds its fields.
    nlohmann::ordered_json line(std::string_view event) const;
    void write(const nlohmann::ordered_json& event);

    std::ostream& out_;
    const engine::Time& time_;
};

}  // namespace app
