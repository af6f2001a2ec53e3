#pragma once

#include <string>
#include <vector>

namespace app {

// The citygame executable: reads the command line, runs the game or a store command, and
// turns every failure into a message on standard error and an exit status. With no arguments
// and no display, the autoplay bot plays the whole game headless.
class Application {
public:
    static int run(const std::vector<std::string>& arguments, const std::string& version);
};

}  // namespace app
