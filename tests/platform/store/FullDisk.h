#pragma once

#include <string>

namespace testing_support {

// An SQLite file system layer over the system's own whose disk can be made full: while it is,
// every write to a database or its log fails as a full disk's would (SQLITE_FULL).
class FullDisk {
public:
    // The layer's name, for SqliteStore's fileSystem argument. Registered on first use.
    static const std::string& name();
    static void setFull(bool full);
};

}  // namespace testing_support
