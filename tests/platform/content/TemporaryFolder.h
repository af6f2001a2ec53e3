/*
 * Gives each instance its own folder under the system's temporary directory, lets a test write
 * files into it, and deletes it all on destruction.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace content_test {

// A fresh folder for a test's files, removed with everything in it afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // The process id keeps test processes running side by side apart; the counter does so for
        // folders within one process.
        static std::atomic<int> next{0};
        path_ = std::filesystem::temp_directory_path() /
                ("citygame-content-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // The overload with an error code, because an exception leaving a destructor would end the
        // process.
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other instance still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path write(const std::string& name, std::string_view text) const {
        const auto file = path_ / name;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned. An existing file is replaced.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

}  // namespace content_test
