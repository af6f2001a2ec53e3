#include "platform/store/SqliteStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

namespace engine {

namespace {

bool isMemoryPath(const std::string& path) {
    return path == ":memory:";
}

// Errors that say the file itself is no sound database, as opposed to it being out of reach.
bool isBroken(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

std::string columnText(sqlite3_stmt* rows, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(rows, column)));
}

// A row's value read whole as its type: empty when it does not fit (a number beyond the
// type's range, a fraction in an int, text in a number, no value at all).
std::optional<StoreValue> valueOfType(StoreType type, sqlite3_stmt* rows, int column) {
    const int kind = sqlite3_column_type(rows, column);
    switch (type) {
        case StoreType::Int: {
            if (kind != SQLITE_INTEGER) return {};
            const sqlite3_int64 value = sqlite3_column_int64(rows, column);
            using Limits = std::numeric_limits<std::int32_t>;
            if (value < Limits::min() || value > Limits::max()) return {};
            return static_cast<std::int32_t>(value);
        }
        case StoreType::Float: {
            if (kind != SQLITE_FLOAT && kind != SQLITE_INTEGER) return {};
            const double value = sqlite3_column_double(rows, column);
            // Infinities were saved as such; a finite number past the float range was not.
            if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
                return {};
            return static_cast<float>(value);
        }
        case StoreType::String:
            if (kind != SQLITE_TEXT) return {};
            return columnText(rows, column);
    }
    return {};
}

}  // namespace

SqliteStore::SqliteStore(Diagnostics& diagnostics, std::string path, Access access,
                         const std::string& fileSystem)
    : KeyValueStore(diagnostics), path_(std::move(path)), fileSystem_(fileSystem) {
    if (access == Access::Read)
        openToRead();
    else
        openToPlay();
}

SqliteStore::~SqliteStore() {
    close();
}

void SqliteStore::openToPlay() {
    std::string failure;
    Opened opened = play(failure);
    if (opened == Opened::Broken && moveAside(failure)) opened = play(failure);
    if (opened == Opened::Ready) return;
    close();
    diagnostics_.log.error("Saved store \"" + path_ + "\" cannot be used (" + failure +
                           "): progress of this run will not be saved");
    // What can still be read keeps the player's progress on screen for this run.
    if (opened == Opened::Unavailable && !rowsLoaded_ &&
        checkStorePath(path_).kind == StorePathCheck::Kind::File) {
        std::string ignored;
        read(ignored);
        close();
    }
}

void SqliteStore::openToRead() {
    std::string failure;
    if (read(failure) != Opened::Ready)
        diagnostics_.log.error("Saved store \"" + path_ + "\" cannot be read (" + failure + ")");
    close();
}

SqliteStore::Opened SqliteStore::play(std::string& failure) {
    const bool memory = isMemoryPath(path_);
    if (!memory) {
        // 1. Only a regular file, or nothing yet, is ours to open.
        const StorePathCheck check = checkStorePath(path_);
        if (check.kind == StorePathCheck::Kind::Unusable) {
            failure = check.failure;
            return Opened::Unavailable;
        }
        // 2. One game on the store at a time.
        failure = lock_.acquire(path_);
        if (!failure.empty()) return Opened::Unavailable;
    }
    const int code =
        sqlite3_open_v2(path_.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        fileSystem_.empty() ? nullptr : fileSystem_.c_str());
    if (code != SQLITE_OK) {
        failure = lastError();
        return isBroken(code) ? Opened::Broken : Opened::Unavailable;
    }
    sqlite3_busy_timeout(database_, 250);
    // 3. Sound pages, our own table (created in a new file), rows that load, and writes.
    for (auto step :
         {&SqliteStore::checkPages, &SqliteStore::checkOwnership, &SqliteStore::prepareTable,
          &SqliteStore::loadRows, &SqliteStore::prepareWrites}) {
        if (const Opened opened = (this->*step)(failure); opened != Opened::Ready) return opened;
    }
    return Opened::Ready;
}

SqliteStore::Opened SqliteStore::read(std::string& failure) {
    const StorePathCheck check = checkStorePath(path_);
    if (check.kind == StorePathCheck::Kind::Absent) return Opened::Ready;  // no keys yet
    if (check.kind == StorePathCheck::Kind::Unusable) {
        failure = check.failure;
        return Opened::Unavailable;
    }
    if (access(path_.c_str(), R_OK) != 0) {
        failure = std::strerror(errno);
        return Opened::Unavailable;
    }
    if (!pathIsAbsent(path_ + "-wal") && pathIsAbsent(path_ + "-shm")) {
        failure = "its write-ahead log has lost its index; the game mends it when it next starts";
        return Opened::Unavailable;
    }
    const std::string uri = readOnlyUri(path_);
    if (sqlite3_open_v2(uri.c_str(), &database_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        fileSystem_.empty() ? nullptr : fileSystem_.c_str()) != SQLITE_OK) {
        failure = lastError();
        return Opened::Unavailable;
    }
    sqlite3_busy_timeout(database_, 250);
    for (auto step :
         {&SqliteStore::checkPages, &SqliteStore::checkOwnership, &SqliteStore::loadRows}) {
        if (const Opened opened = (this->*step)(failure); opened != Opened::Ready) return opened;
    }
    return Opened::Ready;
}

SqliteStore::Opened SqliteStore::checkPages(std::string& failure) {
    sqlite3_stmt* check = nullptr;
    int result = sqlite3_prepare_v2(database_, "PRAGMA quick_check", -1, &check, nullptr);
    if (result == SQLITE_OK) result = sqlite3_step(check);
    const auto* verdict = result == SQLITE_ROW
                              ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                              : nullptr;
    const bool sound = verdict != nullptr && std::string_view(verdict) == "ok";
    if (!sound) failure = result == SQLITE_ROW ? "damaged pages" : lastError();
    sqlite3_finalize(check);
    if (sound) return Opened::Ready;
    return result == SQLITE_ROW || isBroken(result) ? Opened::Broken : Opened::Unavailable;
}

// A database with tables of its own and no store table belongs to another program.
SqliteStore::Opened SqliteStore::checkOwnership(std::string& failure) {
    sqlite3_stmt* tables = nullptr;
    const char* count =
        "SELECT count(*) FILTER (WHERE name = 'store'), count(*) FROM sqlite_master "
        "WHERE type = 'table'";
    if (sqlite3_prepare_v2(database_, count, -1, &tables, nullptr) != SQLITE_OK ||
        sqlite3_step(tables) != SQLITE_ROW) {
        failure = lastError();
        sqlite3_finalize(tables);
        return Opened::Unavailable;
    }
    storeTableExists_ = sqlite3_column_int(tables, 0) > 0;
    const bool foreign = !storeTableExists_ && sqlite3_column_int(tables, 1) > 0;
    sqlite3_finalize(tables);
    if (!foreign) return Opened::Ready;
    failure = "it is another program's database: it has tables but no store table";
    return Opened::Broken;
}

SqliteStore::Opened SqliteStore::prepareTable(std::string& failure) {
    const char* create =
        "CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
        "value)";
    if (sqlite3_exec(database_, create, nullptr, nullptr, nullptr) != SQLITE_OK) {
        failure = lastError();
        return Opened::Unavailable;
    }
    storeTableExists_ = true;
    return Opened::Ready;
}

SqliteStore::Opened SqliteStore::loadRows(std::string& failure) {
    // An empty database has no keys yet (reading creates no table).
    if (!storeTableExists_) return Opened::Ready;
    sqlite3_stmt* rows = nullptr;
    // A table of another shape fails here: that file is not ours.
    if (sqlite3_prepare_v2(database_, "SELECT key, type, value FROM store", -1, &rows, nullptr) !=
        SQLITE_OK) {
        failure = "not a saved store: " + lastError();
        return Opened::Broken;
    }
    // Kept aside until the whole table has read cleanly, so a file that breaks halfway
    // leaves nothing of itself in the store that replaces it.
    std::vector<StoreEntry> loaded;
    std::vector<UnreadableEntry> unreadable;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(rows)) == SQLITE_ROW) {
        std::string key = columnText(rows, 0);
        std::string typeName = columnText(rows, 1);
        const auto type = storeTypeNamed(typeName);
        std::optional<StoreValue> value;
        if (type) value = valueOfType(*type, rows, 2);
        if (value) {
            loaded.push_back({std::move(key), std::move(*value)});
        } else {
            std::string text =
                sqlite3_column_type(rows, 2) == SQLITE_NULL ? "NULL" : columnText(rows, 2);
            unreadable.push_back({std::move(key), {std::move(typeName), std::move(text)}});
        }
    }
    sqlite3_finalize(rows);
    if (result != SQLITE_DONE) {
        failure = lastError();
        return isBroken(result) ? Opened::Broken : Opened::Unavailable;
    }
    for (auto& entry : loaded) load(std::move(entry.key), std::move(entry.value));
    for (auto& entry : unreadable) {
        diagnostics_.log.warning("Saved key \"" + entry.key + "\" holds \"" + entry.value.text +
                                 "\", which is no " + entry.value.type +
                                 ": it reads as the default and stays in the file");
        loadUnreadable(std::move(entry.key), std::move(entry.value));
    }
    rowsLoaded_ = true;
    return Opened::Ready;
}

// Write-ahead log: each write is one small append; NORMAL sync is safe against a killed
// process, and Save() syncs fully.
SqliteStore::Opened SqliteStore::prepareWrites(std::string& failure) {
    const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
    if (sqlite3_exec(database_, setup, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(database_,
                           "INSERT INTO store (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                           "value = excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(database_,
                           "INSERT OR REPLACE INTO store (key, type, value) "
                           "SELECT ?2, type, value FROM store WHERE key = ?1",
                           -1, &copy_, nullptr) != SQLITE_OK) {
        failure = lastError();
        return Opened::Unavailable;
    }
    return Opened::Ready;
}

bool SqliteStore::moveAside(const std::string& failure) {
    if (isMemoryPath(path_)) return false;
    // The lock stays held until the file has moved, so no other game opens it meanwhile.
    closeDatabase();
    std::string why;
    const std::string aside = freeAsideName(path_, why);
    if (aside.empty() || std::rename(path_.c_str(), aside.c_str()) != 0) {
        if (why.empty()) why = std::strerror(errno);
        diagnostics_.log.error("Saved store \"" + path_ + "\" is no sound saved store (" + failure +
                               ") and could not be moved aside: " + why);
        lock_.release();
        return false;
    }
    // The log files belong to the moved copy, not to the fresh store that takes its place.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!pathIsAbsent(path_ + suffix))
            std::rename((path_ + suffix).c_str(), (aside + suffix).c_str());
    }
    lock_.release();
    diagnostics_.log.warning("Saved store \"" + path_ + "\" is no sound saved store (" + failure +
                             "); moved it to \"" + aside + "\" and started with an empty store");
    return true;
}

std::string SqliteStore::run(const char* statement) {
    if (sqlite3_exec(database_, statement, nullptr, nullptr, nullptr) == SQLITE_OK) return {};
    return lastError();
}

std::string SqliteStore::begin() {
    return run("BEGIN IMMEDIATE");
}

std::string SqliteStore::persist(const std::string& key, const StoreValue& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const std::string_view type = toString(typeOf(value));
    sqlite3_bind_text(upsert_, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
    switch (typeOf(value)) {
        case StoreType::Int:
            sqlite3_bind_int(upsert_, 3, std::get<std::int32_t>(value));
            break;
        case StoreType::Float:
            sqlite3_bind_double(upsert_, 3, std::get<float>(value));
            break;
        case StoreType::String: {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
            break;
        }
    }
    std::string failure;
    if (sqlite3_step(upsert_) != SQLITE_DONE) failure = lastError();
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return failure;
}

std::string SqliteStore::copyRow(const std::string& key, const std::string& twin) {
    sqlite3_bind_text(copy_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(copy_, 2, twin.data(), static_cast<int>(twin.size()), SQLITE_TRANSIENT);
    std::string failure;
    if (sqlite3_step(copy_) != SQLITE_DONE) failure = lastError();
    sqlite3_reset(copy_);
    sqlite3_clear_bindings(copy_);
    return failure;
}

std::string SqliteStore::commit() {
    return run("COMMIT");
}

void SqliteStore::rollback() {
    // A failed COMMIT may already have ended the transaction.
    if (sqlite3_get_autocommit(database_) == 0) run("ROLLBACK");
}

std::string SqliteStore::flush() {
    // A full checkpoint syncs the log, copies it into the file and syncs the file.
    if (sqlite3_wal_checkpoint_v2(database_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) !=
        SQLITE_OK)
        return lastError();
    return {};
}

void SqliteStore::close() {
    closeDatabase();
    lock_.release();
}

void SqliteStore::closeDatabase() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_finalize(copy_);
    copy_ = nullptr;
    // Closing the last connection checkpoints the log into the file.
    sqlite3_close(database_);
    database_ = nullptr;
}

std::string SqliteStore::lastError() const {
    return database_ != nullptr ? sqlite3_errmsg(database_) : "out of memory";
}

}  // namespace engine
