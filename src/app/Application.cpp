/*
 * Turns a command line into one exit status: parsing picks a mode, the help, version and store
 * modes are answered on the spot, and the game mode goes through runGame. There the front-end is
 * settled first, then the session is built, started, run by the chosen FrontEnd and finished, in
 * that order. Failures travel as exceptions up to Application::run, which maps them to a message
 * and a status.
 */
#include "app/Application.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/DesktopRunner.h"
#include "app/FrontEnd.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/StoreCommand.h"
#include "app/desktop/DesktopFrontEnd.h"

namespace app {

namespace {

// The desktop when asked for and a display is there; headless otherwise.
Options withFrontEnd(Options options) {
    if (!options.headless && !desktop::DesktopFrontEnd::displayAvailable()) {
        std::cerr << "citygame: no display found; running headless\n";
        options.headless = true;
    }
    // Tested after the fallback above, so a screenshot asked for on a machine without a display is
    // refused too instead of being silently dropped.
    if (options.headless && options.screenshotPath)
        throw UsageError(
            "--screenshot needs the desktop front-end: run without --headless on a display "
            "(or with SDL_VIDEODRIVER=offscreen)");
    return options;
}

int runGame(const Options& asked) {
    const Options options = withFrontEnd(asked);
    GameSession session(options);
    std::unique_ptr<FrontEnd> frontEnd;
    if (options.headless)
        frontEnd = std::make_unique<HeadlessRunner>(options);
    else
        frontEnd = std::make_unique<DesktopRunner>(options, session);
    // The desktop runner has been handed the session before it starts. frontEnd is declared after
    // session and so destroyed before it.
    session.start();
    int status = frontEnd->run(session);
    session.finish();
    // The bot that ended the run gives its result.
    if (const Autoplay* bot = session.autoplay())
        if (const std::optional<int> result = bot->exitStatus()) status = *result;
    return status;
}

// A first run with no display and nothing asked for shows the game working: the bot plays it
// through, its progress on the terminal.
Options firstRunWithoutDisplay() {
    std::cerr << "citygame: no display found; the autoplay bot plays the whole game headless "
                 "(citygame --help lists the options)\n";
    Options options;
    options.headless = true;
    options.autoplay = true;
    return options;
}

}  // namespace

int Application::run(const std::vector<std::string>& arguments, const std::string& version) {
    try {
        // The display matters here only when there are no arguments at all; a single one sends
        // everything to the parser.
        const Options options = arguments.empty() && !desktop::DesktopFrontEnd::displayAvailable()
                                    ? firstRunWithoutDisplay()
                                    : parseCommandLine(arguments);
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
    // Reached only when mode holds none of the listed values, since each case returns.
    return kExitFailure;
}

}  // namespace app
