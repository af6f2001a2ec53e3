#pragma once

#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreFile.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The saved store in an SQLite file: one table (key, type, value), write-ahead log, the file
// and its logs private to the user (0600). Every write, or every batch, commits at once, so a
// crash or a kill loses nothing written before it; Save() checkpoints with the file synced,
// for the few writes that must also survive a power cut.
//
// Playing: a file that opens and fails its integrity check, or that holds another program's
// database, is moved aside to "<file>.corrupt-<n>" (never deleted) and the game starts with
// an empty store. Anything else that stops the file being used (a folder, no permission, a
// path that cannot be checked, a read-only file, another game holding it) is reported and
// leaves the file as it is: the run then plays on the values it could read, without saving.
// Reading (store dump and get) opens the file read-only and changes nothing on disk.
// ":memory:" keeps nothing on disk.
class SqliteStore : public KeyValueStore {
public:
    enum class Access { Play, Read };

    // fileSystem names the SQLite file system layer to use; empty is the system's own.
    SqliteStore(Diagnostics& diagnostics, std::string path, Access access = Access::Play,
                const std::string& fileSystem = {});
    ~SqliteStore() override;

    const std::string& path() const { return path_; }
    // False when the file could not be used for saving: values then live for this run only.
    bool persistent() const { return upsert_ != nullptr; }

protected:
    std::string begin() override;
    std::string persist(const std::string& key, const StoreValue& value) override;
    std::string copyRow(const std::string& key, const std::string& twin) override;
    std::string commit() override;
    void rollback() override;
    std::string flush() override;
    bool saving() const override { return persistent(); }

private:
    enum class Opened { Ready, Broken, Unavailable };

    void openToPlay();
    void openToRead();
    Opened play(std::string& failure);
    Opened read(std::string& failure);
    Opened checkPages(std::string& failure);
    Opened checkOwnership(std::string& failure);
    Opened prepareTable(std::string& failure);
    Opened loadRows(std::string& failure);
    Opened prepareWrites(std::string& failure);
    bool moveAside(const std::string& failure);
    std::string run(const char* statement);
    void close();
    void closeDatabase();
    std::string lastError() const;

    std::string path_;
    std::string fileSystem_;
    StoreLock lock_;
    sqlite3* database_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* copy_ = nullptr;
    bool storeTableExists_ = false;
    bool rowsLoaded_ = false;
};

}  // namespace engine
