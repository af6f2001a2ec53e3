#pragma once

#include <string>
#include <vector>

namespace app {

// The citygame executable: reads the command line, runs the game or a store command, and
// turns every failure into a message on standard error and an exit status.
class Application {
public:
    static int run(const std::vector<std::string>& arguments, const std::string& version);

    // A desktop could open: there is an X11 or Wayland display.
};

}  // namespace app
