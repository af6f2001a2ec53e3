#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EventSink.h"

namespace testing_support {

// An event sink that writes the service events it hears as lines ("store TotalCash int 5",
// "ad banner show top", "url https://a.b", "saved", "quit"), for tests to compare. A write or
// save that did not reach the file ends in " failed".
class RecordedEvents : public engine::EventSink {
public:
    std::vector<std::string> lines;

    void advert(std::string_view kind, std::string_view op, std::string_view position) override {
        add("ad " + std::string(kind) + " " + std::string(op) +
            (position.empty() ? "" : " " + std::string(position)));
    }
    void storeWritten(std::string_view key, std::string_view type, std::string_view valueJson,
                      bool stored) override {
        add("store " + std::string(key) + " " + std::string(type) + " " + std::string(valueJson) +
            (stored ? "" : " failed"));
    }
    void storeSaved(bool saved) override { add(saved ? "saved" : "saved failed"); }
    void urlOpened(std::string_view url) override { add("url " + std::string(url)); }
    void quit() override { add("quit"); }

    // The services never report these.
    void sceneLoaded(std::string_view, int) override { add("unexpected"); }
    void activeChanged(const engine::GameObject&, bool) override { add("unexpected"); }
    void enabledChanged(const engine::Component&, bool) override { add("unexpected"); }
    void timeScaleChanged(float) override { add("unexpected"); }
    void volumeChanged(float) override { add("unexpected"); }
    void sound(const engine::GameObject&, std::string_view) override { add("unexpected"); }
    void log(std::string_view, std::string_view) override { add("unexpected"); }
    void commandCalled(const engine::Component&, std::string_view) override { add("unexpected"); }
    void trigger(const engine::GameObject&, const engine::GameObject&, std::string_view) override {
        add("unexpected");
    }
    void collision(const engine::GameObject&, const engine::GameObject&, float) override {
        add("unexpected");
    }
    void printed(std::string_view, std::string_view) override { add("unexpected"); }

private:
    void add(std::string line) { lines.push_back(std::move(line)); }
};

}  // namespace testing_support
