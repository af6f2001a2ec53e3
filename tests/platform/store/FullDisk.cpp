/*
 * Puts a thin file layer between SQLite and the system's default one, so a test can make writes
 * fail on demand. name() copies the system layer, replaces its open function and registers the
 * copy, and SQLite then opens files through openFile. Each opened file carries the system's own
 * file object behind it, and the io methods pass their calls on to that object. Only writeFile
 * consults the shared diskFull setting, so reads, locks, syncs and truncation go on working while
 * the disk counts as full.
 */
#include "FullDisk.h"

#include <sqlite3.h>

#include <atomic>

namespace testing_support {

namespace {

std::atomic<FullDisk::Full> diskFull{FullDisk::Full::No};
sqlite3_vfs* systemLayer = nullptr;

// Our file: the system's file object follows it in the same allocation.
struct File {
    // Must stay the first member: SQLite hands back a pointer to this base, and the casts to File
    // rely on both having the same address.
    sqlite3_file base;
    sqlite3_file* real;
    bool databaseFile;
};

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

int closeFile(sqlite3_file* f) {
    const int code = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    return code;
}
int readFile(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int writeFile(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // Read once, so both comparisons judge the same setting even if another thread changes it in
    // between.
    const FullDisk::Full full = diskFull;
    if (full == FullDisk::Full::Everything ||
        (full == FullDisk::Full::DatabaseFile && reinterpret_cast<File*>(f)->databaseFile))
        return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int truncateFile(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int syncFile(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int lockFile(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int unlockFile(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int checkReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file* f, int op, void* argument) {
    return real(f)->pMethods->xFileControl(real(f), op, argument);
}
int sectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int deviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
// The shared index of the write-ahead log is written through this mapped memory and not through
// writeFile, so a full disk does not stop those updates.
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** memory) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, memory);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int shmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** pages) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, pages);
}
int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

const sqlite3_io_methods methods = {
    3,
    closeFile,
    readFile,
    writeFile,
    truncateFile,
    syncFile,
    fileSize,
    lockFile,
    unlockFile,
    checkReservedLock,
    fileControl,
    sectorSize,
    deviceCharacteristics,
    shmMap,
    shmLock,
    shmBarrier,
    shmUnmap,
    fetch,
    unfetch,
};

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<File*>(file);
    // The system's object starts right after ours; the szOsFile set in name() is what makes SQLite
    // allocate room for both.
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->real->pMethods = nullptr;
    // SQLite passes this flag for the database file itself but not for its log or journal, which
    // is how Full::DatabaseFile can spare the log.
    ours->databaseFile = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int code = systemLayer->xOpen(systemLayer, name, ours->real, flags, outFlags);
    // SQLite calls xClose on a file whose pMethods is set, so a failed open leaves it null.
    file->pMethods = code == SQLITE_OK ? &methods : nullptr;
    return code;
}

sqlite3_vfs layer{};
std::string layerName = "fulldisk";

}  // namespace

const std::string& FullDisk::name() {
    if (systemLayer == nullptr) {
        systemLayer = sqlite3_vfs_find(nullptr);
        layer = *systemLayer;
        layer.szOsFile = static_cast<int>(sizeof(File)) + systemLayer->szOsFile;
        layer.zName = layerName.c_str();
        layer.xOpen = openFile;
        layer.pNext = nullptr;
        // The 0 keeps the system's layer as the default: a connection goes through this one only
        // when it asks for it by name.
        sqlite3_vfs_register(&layer, 0);
    }
    return layerName;
}

void FullDisk::setFull(Full full) {
    diskFull = full;
}

}  // namespace testing_support
