#pragma once

#include <string>

#include "platform/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The saved store in an SQLite file: one table (key, type, value), write-ahead log.
// Every write commits at once, so a crash or a kill loses nothing written before it; Save()
// checkpoints with the file synced, for the few writes that must also survive a power cut.
// A file that is not a readable store is moved aside to "<file>.corrupt-<n>" (never
// deleted) and the game starts with an empty store. ":memory:" keeps nothing on disk.
class SqliteStore : public KeyValueStore {
public:
    SqliteStore(Diagnostics& diagnostics, std::string path);
    ~SqliteStore() override;

    const std::string& path() const { return path_; }
    // False when the file could not be used at all: values then live for this run only.
    bool persistent() const { return database_ != nullptr; }

protected:
    void persist(const std::string& key, const StoreValue& value) override;
    void flush() override;

private:
    enum class Opened { Ready, Broken, Unavailable };

    Opened open(std::string& failure);
    Opened prepareTable(std::string& failure);
    Opened loadRows(std::string& failure);
    void moveAside(const std::string& failure);
    void close();
    std::string lastError() const;

    std::string path_;
    sqlite3* database_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace engine
