#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh folder of its own under the system's temporary folder, removed with all it holds
// when the test is done with it.
class ScratchFolder {
public:
    // The folder's name starts with the prefix, so a folder left by a crashed test says whose
    // it was.
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
