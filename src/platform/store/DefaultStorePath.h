#pragma once

#include <string>

namespace engine {

// Where the saved store lives unless the command line says otherwise:
// $XDG_DATA_HOME/citygame/progress.db, or ~/.local/share/citygame/progress.db when that
// variable is unset, empty or relative. Missing folders on the way are created, private to
// the user (mode 0700).
std::string defaultStorePath();

}  // namespace engine
