#include "app/Application.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/FrontEnd.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/StoreCommand.h"

namespace app {

namespace {

void refuseLaterFeatures(const Options& options) {
    if (options.autoplay)
        throw UsageError(
            "--autoplay is not available yet: drive the game with --script FILE instead");
    if (options.screenshotPath)
        throw UsageError("--screenshot is not available yet: it needs the desktop front-end");
}

// Headless when asked; otherwise the desktop, which is not built yet.
std::unique_ptr<FrontEnd> chooseFrontEnd(const Options& options) {
    if (!options.headless) {
        std::cerr
            << (Application::displayAvailable()
                    ? "citygame: the desktop front-end is not available yet; running headless\n"
                    : "citygame: no display found; running headless\n");
    }
    return std::make_unique<HeadlessRunner>(options);
}

int runGame(const Options& options) {
    refuseLaterFeatures(options);
    GameSession session(options);
    std::unique_ptr<FrontEnd> frontEnd = chooseFrontEnd(options);
    session.start();
    const int status = frontEnd->run(session);
    session.finish();
    return status;
}

}  // namespace

bool Application::displayAvailable() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(variable); value && *value) return true;
    return false;
}

int Application::run(const std::vector<std::string>& arguments, const std::string& version) {
    try {
        const Options options = parseCommandLine(arguments);
        switch (options.mode) {
            case Mode::Help:
                std::cout << helpText();
                return kExitDone;
            case Mode::Version:
                std::cout << "citygame " << version << '\n';
                return kExitDone;
            case Mode::StoreDump:
            case Mode::StoreGet:
                return StoreCommand::run(options, std::cout, std::cerr);
            case Mode::Game:
                return runGame(options);
        }
    } catch (const UsageError& error) {
        std::cerr << "citygame: " << error.what() << '\n';
        return kExitBadInput;
    } catch (const std::exception& error) {
        std::cerr << "citygame: " << error.what() << '\n';
        return kExitFailure;
    }
    return kExitFailure;
}

}  // namespace app
