/*
 * Plays a checked script against the running engine, with next_ marking how far it has come. Each
 * call of beginFrame runs the commands now due, and run passes them on by verb. Handlers that can
 * fail return a text saying why, which run logs as a warning before the script goes on. Argument
 * counts, numbers, key names and clock times are taken as checked by Script, so commands built in
 * another way must meet the same rules. Objects, types and commands are looked up only when a line
 * runs.
 */
#include "app/ScriptPlayer.h"

#include <cmath>
#include <iostream>

#include "app/ComponentSearch.h"
#include "app/PrintExpression.h"
#include "app/UiActions.h"
#include "platform/core/Command.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace app {

namespace {

// Frame times add up in binary: 30 frames of 1/60 s may fall a hair short of 0.5.
constexpr double kTimeTolerance = 1e-6;

// The words complete the message "Type.command takes ..." in call.
const char* argumentName(engine::ArgumentKind kind) {
    switch (kind) {
        case engine::ArgumentKind::None:
            return "no argument";
        case engine::ArgumentKind::Int:
            return "an int";
        case engine::ArgumentKind::Float:
            return "a float";
        case engine::ArgumentKind::Bool:
            return "a bool (true or false)";
        case engine::ArgumentKind::String:
            return "a string";
    }
    return "an argument";
}

std::string commandNames(const engine::ComponentType& type) {
    if (type.commands.empty()) return "it has no commands";
    std::string names = "its commands are";
    for (const auto& command : type.commands) names += " " + command.name;
    return names;
}

}  // namespace

ScriptPlayer::ScriptPlayer(engine::Engine& engine, DeviceOverrides& device,
                           std::vector<ScriptCommand> commands)
    : engine_(engine), device_(device), commands_(std::move(commands)) {}

void ScriptPlayer::beginFrame(float /*unscaledDeltaTime*/) {
    // Unscaled time keeps the script running while the game's time scale is 0. It is read once, so
    // all commands of this frame are judged by the same moment.
    const double now = engine_.time().unscaledTimeExact();
    // A slow frame may run several commands, in file order. With a command at 0.5 and now at
    // 0.4999999, the tolerance lifts the limit to about 0.500001 and the command runs in this
    // frame, not the next.
    while (next_ < commands_.size() && commands_[next_].time <= now + kTimeTolerance)
        run(commands_[next_++]);
}

void ScriptPlayer::warn(const ScriptCommand& command, const std::string& problem) {
    engine_.log().warning("script line " + std::to_string(command.line) + " \"" + command.source +
                          "\": " + problem);
}

void ScriptPlayer::run(const ScriptCommand& command) {
    // Stays empty for the verbs whose handlers report nothing, and then no warning is logged.
    std::string problem;
    switch (command.verb) {
        case ScriptVerb::Click:
            problem = UiActions::click(engine_.activeScene(), command.arguments[0]);
            break;
        case ScriptVerb::Type:
            problem =
                UiActions::type(engine_.activeScene(), command.arguments[0], command.arguments[1]);
            break;
        case ScriptVerb::Call:
            problem = call(command);
            break;
        case ScriptVerb::Key:
        case ScriptVerb::Axis:
        case ScriptVerb::Pointer:
            input(command);
            break;
        case ScriptVerb::Device:
            device(command);
            break;
        case ScriptVerb::Pause:
            engine_.applicationPause(command.arguments[0] == "on");
            break;
        case ScriptVerb::Place:
            problem = place(command);
            break;
        case ScriptVerb::Print:
            problem = print(command);
            break;
        case ScriptVerb::Quit:
            engine_.device().quit();
            break;
    }
    if (!problem.empty()) warn(command, problem);
}

std::string ScriptPlayer::call(const ScriptCommand& command) {
    std::string_view target = command.arguments[0];
    std::string_view path;
    // The first colon ends the path: "Yard/Gate:Door.open" gives the path "Yard/Gate" and the
    // target "Door.open". Without a colon the path stays empty.
    if (const auto colon = target.find(':'); colon != std::string_view::npos) {
        path = target.substr(0, colon);
        target = target.substr(colon + 1);
    }
    const auto dot = target.rfind('.');
    const std::string typeName(target.substr(0, dot));
    const std::string commandName(target.substr(dot + 1));

    const engine::ComponentType* type = engine::ComponentType::find(typeName);
    if (!type) return "there is no component type named \"" + typeName + "\"";
    const engine::CommandInfo* info = type->command(commandName);
    if (!info) return typeName + " has no command \"" + commandName + "\"; " + commandNames(*type);

    engine::Scene& scene = engine_.activeScene();
    engine::Component* component = nullptr;
    // A path ties the call to that one object, and it fails if the object lacks the component.
    // Without a path, the first active component of the type found in the scene takes the call.
    if (!path.empty()) {
        engine::GameObject* object = findObject(scene, path);
        if (!object)
            return "there is no object \"" + std::string(path) + "\" in scene \"" + scene.name() +
                   "\"";
        component = object->GetComponent(*type);
        if (!component) return object->path() + " has no " + typeName;
    } else {
        component = firstComponentOfType(scene, *type, false);
        if (!component)
            return "there is no active " + typeName + " in scene \"" + scene.name() + "\"";
    }

    engine::CommandArgument argument;
    const bool given = command.arguments.size() > 1;
    const std::string text = given ? command.arguments[1] : std::string();
    // A command without an argument refuses a given one. For the other kinds the text must parse,
    // and a missing argument is tried as an empty text; if that fails, the message leaves out the
    // "not ..." part.
    if (info->argument == engine::ArgumentKind::None
            ? given
            : !engine::parseArgument(info->argument, text, argument))
        return typeName + "." + commandName + " takes " + argumentName(info->argument) +
               (given ? ", not \"" + text + "\"" : "");
    // Reached only after every check above has passed, so a refused call runs nothing.
    component->runCommand(commandName, argument);
    return {};
}

// A teleport: the body follows its moved transform before the next step, and starts it at
// rest, so that it carries none of the motion it had where it was.
std::string ScriptPlayer::place(const ScriptCommand& command) {
    engine::Scene& scene = engine_.activeScene();
    engine::GameObject* object = findObject(scene, command.arguments[0]);
    if (!object)
        return "there is no object \"" + command.arguments[0] + "\" in scene \"" + scene.name() +
               "\"";
    const auto number = [&](std::size_t index) {
        // The cast stays in range because LineReader refuses numbers that a float cannot hold.
        return static_cast<float>(command.number(index));
    };
    engine::Transform& transform = object->transform();
    const engine::Vector3 position{number(1), number(2), number(3)};
    const bool turns = command.arguments.size() > 4;
    // A yaw replaces the whole rotation, so any tilt is lost: "place Car 1 0 2 90" leaves 90
    // degrees about y and 0 about x and z. Without a yaw the object keeps the rotation it has.
    const engine::Quaternion rotation =
        turns ? engine::Quaternion::Euler({0, number(4), 0}) : transform.rotation();
    transform.setPositionAndRotation(position, rotation);
    // An object without a Rigidbody is just moved.
    if (auto* body = object->GetComponent<engine::Rigidbody>()) {
        body->setVelocity(engine::Vector3::zero());
        body->setAngularVelocity(engine::Vector3::zero());
    }
    return {};
}

std::string ScriptPlayer::print(const ScriptCommand& command) {
    const std::string& expression = command.arguments[0];
    nlohmann::ordered_json value;
    std::string problem;
    try {
        value = PrintExpression::evaluate(engine_, expression);
    } catch (const LookupError& error) {
        // value is still null here and is written all the same, so a failed print leaves its line
        // in the output as well as a warning in the log.
        problem = error.what();
    }
    // An indent of -1 keeps the value on one line. The replace handler puts U+FFFD in place of
    // invalid UTF-8, where the default would throw out of the frame.
    const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (auto* events = engine_.events()) {
        events->printed(expression, text);
    } else {
        // No trace to hold it: the value goes where the person running the script looks.
        std::cout << expression << '\t' << text << std::endl;
    }
    return problem;
}

void ScriptPlayer::device(const ScriptCommand& command) {
    const std::string& setting = command.arguments[0];
    const std::string& value = command.arguments[1];
    if (setting == "memory") {
        // LineReader let through only whole numbers from 1 to 1e9, so the cast to int changes
        // nothing.
        device_.setMemoryMB(static_cast<int>(command.number(1)));
    } else if (setting == "network") {
        device_.setNetworkReachable(value == "on");
    } else {
        // What is left must be "clock", whose text LineReader has already parsed once, so the
        // result is not empty.
        engine_.device().setClock(*engine::DateTime::parseIso8601(value));
    }
}

void ScriptPlayer::input(const ScriptCommand& command) {
    engine::Input& input = engine_.input();
    const std::string& action = command.arguments[0];
    switch (command.verb) {
        case ScriptVerb::Key: {
            const engine::KeyCode key = *engine::parseKeyCode(command.arguments[1]);
            if (action == "down")
                input.keyDown(key);
            else
                input.keyUp(key);
            break;
        }
        case ScriptVerb::Axis:
            input.setAxisOverride(action, static_cast<float>(command.number(1)));
            break;
        // run sends only key, axis and pointer here, so this is pointer; its last branch is
        // "move", the one action left after "down" and "up".
        default: {
            const auto x = static_cast<float>(command.number(1));
            const auto y = static_cast<float>(command.number(2));
            if (action == "down")
                input.pointerDown(x, y);
            else if (action == "up")
                input.pointerUp(x, y);
            else
                input.pointerMove(x, y);
        }
    }
}

}  // namespace app
