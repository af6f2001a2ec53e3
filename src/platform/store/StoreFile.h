#pragma once

#include <string>

namespace engine {

// What stands at the store's path, checked before SQLite opens it, so that only a regular
// file is ever opened, replaced or moved.
struct StorePathCheck {
    enum class Kind { Absent, File, Unusable };
    Kind kind = Kind::Absent;
    std::string failure;  // why an unusable path cannot be used
};

StorePathCheck checkStorePath(const std::string& path);

// One game at a time on a store: an exclusive lock on the store file itself, held while the
// store is open. Creates the file (mode 0600) when it is absent.
class StoreLock {
public:
    StoreLock() = default;
    ~StoreLock() { release(); }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Empty when the lock is held; otherwise why not.
    std::string acquire(const std::string& path);
    // Only once SQLite has closed the file: closing any descriptor of a file drops every
    // lock SQLite holds on it.
    void release();

private:
    int descriptor_ = -1;
};

// The first "<path>.corrupt-<n>" that does not exist; empty (with the reason in failure) when
// the folder cannot be checked.
std::string freeAsideName(const std::string& path, std::string& failure);

// A URI that opens the file read-only and changes no byte beside it: immutable when no
// write-ahead log stands beside it (so that no log is created), otherwise with the log's
// index read-only too.
std::string readOnlyUri(const std::string& path);

bool pathIsAbsent(const std::string& path);

}  // namespace engine
