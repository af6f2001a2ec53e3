/*
 * Judges a store path, locks the store file, finds a free name for a broken one and builds the URI
 * for reading. Failures come back as text instead of being thrown or logged, so the caller decides
 * what to report. Much of the work reads errno, which has to happen before another system call can
 * overwrite it.
 */
#include "platform/store/StoreFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Enough for years of broken files; past it something else is wrong with the folder.
constexpr int kMostAsideCopies = 1000;

std::string errnoText() {
    return std::strerror(errno);
}

}  // namespace

StorePathCheck checkStorePath(const std::string& path) {
    using Kind = StorePathCheck::Kind;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {Kind::Absent, {}};
        return {Kind::Unusable, errnoText()};
    }
    // lstat comes first so that a dangling link is unusable, not absent. For a good link, stat
    // refills info, and the checks below judge its target.
    if (S_ISLNK(info.st_mode) && stat(path.c_str(), &info) != 0)
        return {Kind::Unusable, "it is a link to nothing usable (" + errnoText() + ")"};
    if (S_ISDIR(info.st_mode)) return {Kind::Unusable, "it is a folder, not a store file"};
    if (!S_ISREG(info.st_mode)) return {Kind::Unusable, "it is not a regular file"};
    return {Kind::File, {}};
}

std::string StoreLock::acquire(const std::string& path) {
    release();
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) return errnoText();
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
    // game.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        const std::string failure = held ? "another game is using it" : errnoText();
        close(descriptor);
        return failure;
    }
    descriptor_ = descriptor;
    return {};
}

void StoreLock::release() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
}

// Only ENOENT counts as absent; a path that cannot be examined, say for lack of permission, counts
// as present.
bool pathIsAbsent(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

std::string freeAsideName(const std::string& path, std::string& failure) {
    for (int n = 1; n <= kMostAsideCopies; ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        struct stat info {};
        // lstat also counts a dangling link as taken. With .corrupt-1 present and .corrupt-2 free,
        // the second pass returns .corrupt-2.
        if (lstat(aside.c_str(), &info) == 0) continue;
        if (errno == ENOENT) return aside;
        failure = errnoText();
        return {};
    }
    failure = "the names up to .corrupt-" + std::to_string(kMostAsideCopies) + " are taken";
    return {};
}

std::string readOnlyUri(const std::string& path) {
    // "file://" before an absolute path leaves the host empty, so "//x" is never a host.
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    for (const char c : path) {
        // Left bare, these would start an escape, the query or the fragment; '#' (0x23) becomes
        // "%23".
        if (c == '%' || c == '?' || c == '#') {
            static const char* digits = "0123456789ABCDEF";
            uri += '%';
            uri += digits[static_cast<unsigned char>(c) >> 4];
            uri += digits[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    uri += "?mode=ro";
    uri += pathIsAbsent(path + "-wal") ? "&immutable=1" : "&readonly_shm=1";
    return uri;
}

}  // namespace engine
