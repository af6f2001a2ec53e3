#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <filesystem>

namespace engine {

namespace {

bool isMemoryPath(const std::string& path) {
    return path == ":memory:";
}

// Errors that say the file itself is no usable store, as opposed to it being busy for now.
bool isBroken(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

bool pathExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

SqliteStore::SqliteStore(Diagnostics& diagnostics, std::string path)
    : KeyValueStore(diagnostics), path_(std::move(path)) {
    std::string failure;
    Opened opened = open(failure);
    if (opened == Opened::Broken && !isMemoryPath(path_) && pathExists(path_)) {
        close();
        moveAside(failure);
        opened = open(failure);
    }
    if (opened != Opened::Ready) {
        close();
        diagnostics_.log.error("Saved store \"" + path_ + "\" cannot be used (" + failure +
                               "): progress of this run will not be saved");
    }
}

SqliteStore::~SqliteStore() {
    close();
}

SqliteStore::Opened SqliteStore::open(std::string& failure) {
    const int code = sqlite3_open_v2(path_.c_str(), &database_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        failure = lastError();
        return isBroken(code) ? Opened::Broken : Opened::Unavailable;
    }
    sqlite3_busy_timeout(database_, 250);

    // 1. The file is a database whose pages are sound.
    sqlite3_stmt* check = nullptr;
    int result = sqlite3_prepare_v2(database_, "PRAGMA quick_check", -1, &check, nullptr);
    if (result == SQLITE_OK) result = sqlite3_step(check);
    const auto* verdict = result == SQLITE_ROW
                              ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                              : nullptr;
    const bool sound = verdict != nullptr && std::string_view(verdict) == "ok";
    if (!sound) failure = result == SQLITE_ROW ? "damaged pages" : lastError();
    sqlite3_finalize(check);
    if (!sound)
        return result == SQLITE_ROW || isBroken(result) ? Opened::Broken : Opened::Unavailable;

    // 2. The table exists with our columns, and its rows load.
    if (const Opened table = prepareTable(failure); table != Opened::Ready) return table;
    if (const Opened rows = loadRows(failure); rows != Opened::Ready) return rows;

    // 3. It can be written: a read-only file keeps its values for this run only.
    if (sqlite3_db_readonly(database_, "main") == 1) {
        failure = "the file is read-only";
        return Opened::Unavailable;
    }

    // 4. Write-ahead log: each write is one small append; NORMAL sync is safe against a
    // killed process, and Save() syncs fully.
    const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";
    if (sqlite3_exec(database_, setup, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(database_,
                           "INSERT INTO store (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                           "value = excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK) {
        failure = lastError();
        return Opened::Unavailable;
    }
    return Opened::Ready;
}

SqliteStore::Opened SqliteStore::prepareTable(std::string& failure) {
    const char* create =
        "CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
        "value)";
    if (sqlite3_db_readonly(database_, "main") != 1 &&
        sqlite3_exec(database_, create, nullptr, nullptr, nullptr) != SQLITE_OK) {
        failure = lastError();
        return Opened::Unavailable;
    }
    return Opened::Ready;
}

SqliteStore::Opened SqliteStore::loadRows(std::string& failure) {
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
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(rows)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        std::string key(keyText ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(rows, 0)));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        const auto type = storeTypeNamed(typeText ? typeText : "");
        if (!type) {
            diagnostics_.log.warning("Saved key \"" + key + "\" has an unknown type; skipped");
            continue;
        }
        switch (*type) {
            case StoreType::Int:
                loaded.push_back({std::move(key), sqlite3_column_int(rows, 2)});
                break;
            case StoreType::Float:
                loaded.push_back(
                    {std::move(key), static_cast<float>(sqlite3_column_double(rows, 2))});
                break;
            case StoreType::String: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
                loaded.push_back({std::move(key), std::string(text ? text : "",
                                                              static_cast<std::size_t>(
                                                                  sqlite3_column_bytes(rows, 2)))});
                break;
            }
        }
    }
    sqlite3_finalize(rows);
    if (result != SQLITE_DONE) {
        failure = lastError();
        return isBroken(result) ? Opened::Broken : Opened::Unavailable;
    }
    for (auto& entry : loaded) load(std::move(entry.key), std::move(entry.value));
    return Opened::Ready;
}

void SqliteStore::moveAside(const std::string& failure) {
    std::string aside;
    for (int n = 1; aside.empty() || pathExists(aside); ++n) {
        aside = path_ + ".corrupt-" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(path_, aside, error);
    if (error) {
        diagnostics_.log.error("Saved store \"" + path_ + "\" is unreadable (" + failure +
                               ") and could not be moved to \"" + aside + "\": " + error.message());
        return;
    }
    // The log files belong to the moved copy, not to the fresh store that takes its place.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (pathExists(path_ + suffix))
            std::filesystem::rename(path_ + suffix, aside + suffix, error);
    }
    diagnostics_.log.warning("Saved store \"" + path_ + "\" is unreadable (" + failure +
                             "); moved it to \"" + aside + "\" and started with an empty store");
}

void SqliteStore::persist(const std::string& key, const StoreValue& value) {
    if (upsert_ == nullptr) return;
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
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
        diagnostics_.log.warning("Could not write saved key \"" + key + "\": " + lastError());
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

void SqliteStore::flush() {
    if (database_ == nullptr) return;
    // A full checkpoint syncs the log, copies it into the file and syncs the file.
    if (sqlite3_wal_checkpoint_v2(database_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) !=
        SQLITE_OK) {
        diagnostics_.log.warning("Could not save the store \"" + path_ + "\": " + lastError());
    }
}

void SqliteStore::close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    // Closing the last connection checkpoints the log into the file.
    sqlite3_close(database_);
    database_ = nullptr;
}

std::string SqliteStore::lastError() const {
    return database_ != nullptr ? sqlite3_errmsg(database_) : "out of memory";
}

}  // namespace engine
