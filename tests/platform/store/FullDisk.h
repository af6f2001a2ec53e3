#pragma once

#include <string>

namespace testing_support {

// An SQLite file system layer over the system's own whose disk can be made full: while it is,
// writes fail as a full disk's would (SQLITE_FULL).
class FullDisk {
public:
    // Which writes fail: none, those into the database file itself (a checkpoint's), or all
    // (the log's too).
    enum class Full { No, DatabaseFile, Everything };

    // The layer's name, for SqliteStore's fileSystem argument. Registered on first use.
    static const std::string& name();
    static void setFull(Full full);
};

}  // namespace testing_support
