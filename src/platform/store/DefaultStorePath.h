#pragma once

#include <string>

namespace engine {

// Where the saved store lives unless the command line says otherwise:
// $XDG_DATA_HOME/citygame/progress.db, or ~/.local/share/citygame/progress.db when that
// variable is unset, empty or relative. When asked, missing folders on the way are created,
// private to the user (mode 0700); reading the store creates none.
enum class StoreFolders { Create, Leave };
std::string defaultStorePath(StoreFolders folders = StoreFolders::Create);

}  // namespace engine
