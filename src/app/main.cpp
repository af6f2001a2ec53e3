/*
 * Passes the command-line arguments, minus the program name, to the application.
 */
#include <string>
#include <vector>

#include "app/Application.h"

int main(int argc, char** argv) {
    return app::Application::run(std::vector<std::string>(argv + 1, argv + argc), CITYGAME_VERSION);
}
