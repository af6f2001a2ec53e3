/*
 * Turns each reported event into a JSON object and writes it as one line of text. The event
 * methods share one path: line() stamps the current times, frame and event name, the method adds
 * its own fields, and write() serialises and flushes. Fields keep the order in which they were
 * added, so the stamp comes first. The stream and the clock are held by reference and must outlive
 * the writer.
 */
#include "app/TraceWriter.h"

#include "app/JsonNumbers.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"

namespace app {

namespace {

// Values the engine hands over already as JSON text; kept as text if they fail to parse, so
// that nothing reported is lost.
nlohmann::ordered_json fromJsonText(std::string_view text) {
    // The last argument turns exceptions off: a failed parse gives a discarded value instead,
    // which is tested next.
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return std::string(text);
    return parsed;
}

}  // namespace

// The clock is read when this is called, so each event method calls it first and the stamp is the
// moment of the report.
nlohmann::ordered_json TraceWriter::line(std::string_view event) const {
    nlohmann::ordered_json json;
    json["t"] = millisecondsToJson(time_.unscaledTimeExact());
    json["gt"] = millisecondsToJson(time_.timeSinceLevelLoadExact());
    json["f"] = time_.frameCount();
    json["ev"] = event;
    return json;
}

void TraceWriter::write(const nlohmann::ordered_json& event) {
    // Replace invalid UTF-8 rather than throw: an odd byte in a name must not end the run.
    out_ << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

void TraceWriter::sceneLoaded(std::string_view name, int buildIndex) {
    auto json = line("scene");
    json["name"] = name;
    json["index"] = buildIndex;
    write(json);
}

void TraceWriter::activeChanged(const engine::GameObject& object, bool on) {
    auto json = line("active");
    json["obj"] = object.path();
    json["on"] = on;
    write(json);
}

// The component is named by its type alone, so two components of the same type on one object give
// lines that differ only in time and state.
void TraceWriter::enabledChanged(const engine::Component& component, bool on) {
    auto json = line("enabled");
    json["obj"] = component.gameObject().path();
    json["component"] = component.type().name;
    json["on"] = on;
    write(json);
}

void TraceWriter::timeScaleChanged(float value) {
    auto json = line("timescale");
    json["value"] = floatToJson(value);
    write(json);
}

void TraceWriter::volumeChanged(float value) {
    auto json = line("volume");
    json["value"] = floatToJson(value);
    write(json);
}

// An empty position leaves the field out altogether, so a reader must treat "position" as
// optional.
void TraceWriter::advert(std::string_view kind, std::string_view op, std::string_view position) {
    auto json = line("ad");
    json["kind"] = kind;
    json["op"] = op;
    if (!position.empty()) json["position"] = position;
    write(json);
}

// "ok" appears only as false: a trace of a run whose store works reads as it always has.
void TraceWriter::storeWritten(std::string_view key, std::string_view type,
                               std::string_view valueJson, bool stored) {
    auto json = line("store");
    json["key"] = key;
    json["type"] = type;
    // The value is embedded as JSON and not as quoted text: the text 5 becomes the number 5 and
    // the text "5" with its quotes becomes a string. Text that is not JSON, such as nan, is kept
    // as the string "nan".
    json["value"] = fromJsonText(valueJson);
    if (!stored) json["ok"] = false;
    write(json);
}

// Shares the event name "store" with storeWritten; a reader tells them apart by "op", which only
// the save line has, and by "key", which only the write line has.
void TraceWriter::storeSaved(bool saved) {
    auto json = line("store");
    json["op"] = "save";
    if (!saved) json["ok"] = false;
    write(json);
}

void TraceWriter::urlOpened(std::string_view url) {
    auto json = line("url");
    json["url"] = url;
    write(json);
}

void TraceWriter::sound(const engine::GameObject& source, std::string_view op) {
    auto json = line("sound");
    json["obj"] = source.path();
    json["op"] = op;
    write(json);
}

void TraceWriter::log(std::string_view level, std::string_view message) {
    auto json = line("log");
    json["level"] = level;
    json["msg"] = message;
    write(json);
}

void TraceWriter::commandCalled(const engine::Component& component, std::string_view command) {
    auto json = line("call");
    json["obj"] = component.gameObject().path();
    json["component"] = component.type().name;
    json["command"] = command;
    write(json);
}

// The two objects keep the roles the caller gave them; they are neither sorted nor merged with a
// report from the other side.
void TraceWriter::trigger(const engine::GameObject& object, const engine::GameObject& other,
                          std::string_view op) {
    auto json = line("trigger");
    json["obj"] = object.path();
    json["other"] = other.path();
    json["op"] = op;
    write(json);
}

void TraceWriter::collision(const engine::GameObject& object, const engine::GameObject& other,
                            float speed) {
    auto json = line("collision");
    json["obj"] = object.path();
    json["other"] = other.path();
    json["speed"] = floatToJson(speed);
    write(json);
}

// The expression stays plain text, while its value is embedded as JSON where it parses, as in
// storeWritten.
void TraceWriter::printed(std::string_view expression, std::string_view valueJson) {
    auto json = line("print");
    json["expr"] = expression;
    json["value"] = fromJsonText(valueJson);
    write(json);
}

// The stamp alone is the whole event. The stream is not closed, so an event reported after this is
// still written.
void TraceWriter::quit() {
    write(line("quit"));
}

}  // namespace app
