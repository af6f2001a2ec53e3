#pragma once

#include <ostream>

#include "app/CommandLine.h"

namespace app {

// citygame store dump | store get KEY: reads the saved store read-only and changes nothing on
// disk. A store file that does not exist yet holds no keys (and neither it nor its folder is
// created); one that cannot be read is reported with its path.
class StoreCommand {
public:
    // Returns the exit status: 1 for get of an absent key or a store that cannot be read.
    static int run(const Options& options, std::ostream& out, std::ostream& err);

    // A value as dump writes it: strings with backslash, tab, carriage return and newline
    // escaped so that every key stays on one line.
    static std::string dumpText(const std::string& value);
};

}  // namespace app
