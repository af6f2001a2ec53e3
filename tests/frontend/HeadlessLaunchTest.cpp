/*
 * Starts the built game as a separate process, without a window, and judges it by its exit status,
 * its trace file and the values left in its store. The fixture gives each test its own folder for
 * the store, the traces and the error output. Playing a script writes a trace with one JSON object
 * per line, which is read back into a Trace, while saved values are fetched by running the
 * executable again with its store command. The two launches share one store file, so the second
 * must continue from what the first saved, and their order matters.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = CITYGAME_SOURCE_DIR;
const fs::path kExecutable = CITYGAME_EXECUTABLE;

// Runs the game's executable with the content folder of this source tree; returns its exit
// status, fills output with what it wrote to standard output and errors with the end of what
// it wrote to standard error (sanitizer reports included).
int runGame(const std::string& arguments, const fs::path& errorFile, std::string* output = nullptr,
            std::string* errors = nullptr) {
    // The command goes through a shell. Paths are put in single quotes so that they may hold
    // spaces; arguments is inserted as it stands, so callers quote their own paths. Only standard
    // output arrives through the pipe, hence the file for errors.
    const std::string command = "CITYGAME_CONTENT='" + (kSource / "content").string() + "' '" +
                                kExecutable.string() + "' " + arguments + " 2>'" +
                                errorFile.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    // Reached only after the output has been read to its end; pclose then waits for the process
    // and gives its status.
    const int status = pclose(pipe);
    if (output) *output = text;
    if (errors) {
        std::ifstream in(errorFile);
        const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        *errors = all.size() > 4000 ? all.substr(all.size() - 4000) : all;
    }
    // A run ended by a signal has no exit code and gives -1, the same as a run that could not be
    // started, so a crash cannot pass for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The values the script printed, by expression, and every warning the run logged.
struct Trace {
    // When a script prints the same expression twice, the later value replaces the earlier one.
    std::map<std::string, nlohmann::json> printed;
    std::vector<std::string> warnings;
    std::vector<std::string> scenes;
};

// Each line must be a whole JSON object with an "ev" field; a line that does not parse throws and
// fails the test. A file that cannot be opened gives an empty Trace.
Trace readTrace(const fs::path& file) {
    Trace trace;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["ev"] == "print") trace.printed[event["expr"]] = event["value"];
        if (event["ev"] == "scene") trace.scenes.push_back(event["name"]);
        // Everything above or beside "info" is kept, errors included, as the whole line so that a
        // failure shows its context.
        if (event["ev"] == "log" && event["level"] != "info") trace.warnings.push_back(line);
    }
    return trace;
}

class HeadlessLaunch : public ::testing::Test {
protected:
    fs::path folder;

    void SetUp() override {
        ASSERT_TRUE(fs::exists(kExecutable)) << kExecutable << " is missing: build citygame first";
        // The process id keeps test processes running at the same time apart, and clearing the
        // folder first removes what an earlier process with the same id may have left.
        folder = fs::path(::testing::TempDir()) / ("citygame-launch-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string store() const { return "--store '" + (folder / "progress.db").string() + "'"; }
    Trace play(const char* script, const char* clock, const char* traceName) {
        const fs::path trace = folder / traceName;
        std::string errors;
        const int status =
            runGame("--headless " + store() + " --script '" +
                        (kSource / "tests/frontend" / script).string() + "' --clock " + clock +
                        " --seconds 40 --trace '" + trace.string() + "'",
                    folder / "errors.txt", nullptr, &errors);
        // A check that returns at once is allowed only in void functions, so this one records the
        // failure and the trace is still read.
        EXPECT_EQ(status, 0) << script << ":\n" << errors;
        return readTrace(trace);
    }
    std::string saved(const std::string& key) {
        std::string value;
        EXPECT_EQ(runGame("store get " + key + " " + store(), folder / "errors.txt", &value), 0)
            << key;
        while (!value.empty() && value.back() == '\n') value.pop_back();
        return value;
    }
};

TEST_F(HeadlessLaunch, AFirstLaunchReachesTheLevelAndASecondOneCountsDown) {
    const Trace first = play("FirstLaunch.script", "2026-12-23T10:00:00", "first.jsonl");
    EXPECT_EQ(first.scenes,
              (std::vector<std::string>{"Boot", "Splash", "Profile", "DailyReward", "Mainmenu",
                                        "Garage", "GunSelect", "Mode", "Level", "Gameplay"}));
    EXPECT_EQ(first.printed.at("scene"), "Gameplay");
    // The third level (LevelNo 2) is the one staged.
    EXPECT_EQ(first.printed.at("GameManager.levels[2]").at("active"), true);
    EXPECT_EQ(first.printed.at("GameManager.levels[0]").at("active"), false);
    // Turns each logged warning into a failure of its own, so the first launch must run without
    // any.
    for (const std::string& warning : first.warnings) ADD_FAILURE() << warning;

    EXPECT_EQ(saved("name"), "Ann");
    EXPECT_EQ(saved("TotalCash"), "100");
    EXPECT_EQ(saved("CurrentDay"), "1");
    // The clock starts at 10:00:00 and runs on during the script, so the claim is expected 10 to
    // 19 seconds in.
    EXPECT_TRUE(std::regex_match(saved("LastClaimTime"), std::regex("12/23/2026 10:00:1[0-9] AM")))
        << saved("LastClaimTime");

    // Starts an hour after the first launch did. A claim at 10:00:15 leaves 23:00:15 at the start,
    // and the display drops to 22:59 once those 15 seconds have run, hence 22 or 23 as the hour.
    const Trace second = play("SecondLaunch.script", "2026-12-23T11:00:00", "second.jsonl");
    EXPECT_EQ(second.printed.at("scene"), "DailyReward");
    EXPECT_EQ(second.printed.at("DailyReward.claimButton").at("active"), false);
    EXPECT_EQ(second.printed.at("DailyReward.timerPanel").at("active"), true);
    const std::string countdown = second.printed.at("DailyReward.timerText.text");
    EXPECT_TRUE(std::regex_match(countdown, std::regex("2[23]:[0-5][0-9]:[0-5][0-9]")))
        << countdown;
    // Still the first day's 100, so the second launch paid nothing.
    EXPECT_EQ(saved("TotalCash"), "100");
}

}  // namespace
