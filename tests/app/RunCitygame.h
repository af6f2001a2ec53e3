/*
 * Runs the executable through the POSIX shell and returns its exit status with everything it
 * wrote. Output goes through two files in the caller's folder, which are read back after the
 * command ends; a later run in the same folder overwrites them.
 */
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct CitygameResult {
    int status = -1;
    std::string out, err;
};

inline std::string readWholeFile(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::string shellQuoted(const std::string& argument) {
    std::string result = "'";
    // A single quote cannot appear inside single quotes, so the text is closed, an escaped quote
    // added and the text reopened: it's becomes 'it'\''s'.
    for (char c : argument) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// Runs the real executable, its output caught in files of `folder`. environment: "NAME=value"
// settings or words such as "env -u NAME" put before the command.
inline CitygameResult runCitygame(const std::filesystem::path& folder,
                                  const std::vector<std::string>& arguments,
                                  const std::string& environment = "") {
    // The environment text stays unquoted so that the shell splits it into words.
    std::string command = environment + " " + shellQuoted(CITYGAME_EXECUTABLE);
    for (const auto& argument : arguments) command += " " + shellQuoted(argument);
    const std::filesystem::path out = folder / "stdout.txt", err = folder / "stderr.txt";
    command += " >" + shellQuoted(out.string()) + " 2>" + shellQuoted(err.string());
    const int raw = std::system(command.c_str());
    CitygameResult result;
    // Real exit codes are 0 to 255, so -1 stands apart as "did not exit normally".
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = readWholeFile(out);
    result.err = readWholeFile(err);
    return result;
}

}  // namespace testing_support
