#include "platform/store/DefaultStorePath.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* user = getpwuid(getuid()); user != nullptr) return user->pw_dir;
    return ".";
}

std::filesystem::path dataFolder() {
    // Relative values are invalid in the base-directory convention and are ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        return data;
    }
    return homeFolder() / ".local" / "share";
}

// mkdir one level at a time, so every folder we create gets mode 0700 (existing ones keep
// theirs).
void createPrivateFolders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        mkdir(partial.c_str(), 0700);
    }
}

}  // namespace

std::string defaultStorePath(StoreFolders folders) {
    const std::filesystem::path folder = dataFolder() / "citygame";
    if (folders == StoreFolders::Create) createPrivateFolders(folder);
    return (folder / "progress.db").string();
}

}  // namespace engine
