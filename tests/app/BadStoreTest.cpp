// The saved store under bad paths and bad files, as a player or another user on the machine
// meets them through the real executable: what the game says, how it ends, and which files
// it leaves as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "RunCitygame.h"
#include "platform/core/Diagnostics.h"
#include "platform/store/SqliteStore.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CitygameResult;

// Root passes every permission check, so a file another user cannot open is tried as nobody.
bool runAsOtherUser() {
    return geteuid() == 0;
}

// Goes in front of the game's command line. The groups are cleared too, since a group kept from
// root could still open the file. For an ordinary tester it is empty, and the file modes alone
// shut the game out.
std::string otherUserPrefix() {
    return runAsOtherUser() ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
}

// Every file and folder under root that the tester may see, with the bytes of each file.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    // Without the skip option a folder closed to an ordinary tester would throw here. The closed
    // folder itself is still listed, only its contents are left out.
    for (const auto& entry :
         fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied)) {
        const std::string name = fs::relative(entry.path(), root).string();
        // Folders get a marker instead of bytes, so a folder that appears or vanishes also makes
        // two snapshots differ.
        files[name] = entry.is_regular_file() ? testing_support::readWholeFile(entry.path())
                                              : std::string("<folder>");
    }
    return files;
}

// The count includes TotalCash: 200 keys means TotalCash and 199 notes of 200 characters, almost
// 40 kB of text. The store object ends with this function, so callers change the file only after
// it is closed.
void makeStore(const fs::path& path, int keys = 1) {
    engine::Diagnostics diagnostics;
    engine::SqliteStore store(diagnostics, path.string());
    store.SetInt("TotalCash", 700);
    for (int key = 1; key < keys; ++key)
        store.SetString("Note" + std::to_string(key), std::string(200, 'n'));
}

// Opening creates the file when there is none, which is how the foreign database comes about.
// Results are ignored, so a failed statement shows only as a failed expectation later.
void runSql(const fs::path& path, const char* statements) {
    sqlite3* database = nullptr;
    sqlite3_open(path.c_str(), &database);
    sqlite3_exec(database, statements, nullptr, nullptr, nullptr);
    sqlite3_close(database);
}

// A game killed while it plays: its last writes live in the write-ahead log beside the file.
void makeKilledGamesStore(const fs::path& path) {
    // The pipe sets the order: the child sends one byte once SetInt has returned, and the parent
    // waits for it before killing. Otherwise the kill could come before there is anything to
    // recover.
    int ready[2];
    if (pipe(ready) != 0) return;
    const pid_t game = fork();
    // The store is opened after the fork because an SQLite connection must not be carried into a
    // child process.
    if (game == 0) {
        engine::Diagnostics diagnostics;
        engine::SqliteStore store(diagnostics, path.string());
        store.SetInt("TotalCash", 700);
        const char done = 1;
        if (write(ready[1], &done, 1) != 1) _exit(1);
        // Waiting here keeps the store object alive. SIGKILL then ends the process without running
        // its destructor, so nothing closes the database in an orderly way.
        pause();
        _exit(0);
    }
    char done = 0;
    if (game > 0 && read(ready[0], &done, 1) == 1) kill(game, SIGKILL);
    // Waits until the child is really gone, so that its file locks are released before the test
    // opens the store.
    if (game > 0) waitpid(game, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
}

// A row's choice decides the checks after play: an unchanged snapshot and a failed write, the old
// bytes under a new name beside a fresh store, or a save into the store itself.
enum class GameLeaves { EveryFileAsItWas, TheFileMovedAside, TheStoreSaved };

struct BadStore {
    const char* what;
    // Makes the situation in an empty folder and returns the store path.
    std::function<fs::path(const fs::path& folder)> make;
    // Runs both the dump and the game behind otherUserPrefix, which matters only when the tester
    // is root.
    bool otherUser;
    int dumpStatus;
    const char* dumpSays;  // on stderr, or on stdout when the dump succeeds
    const char* gameSays;
    GameLeaves gameLeaves;
    // Null stands for a key the game finds no usable value for, including a number that does not
    // fit an int.
    nlohmann::json totalCashSeen;  // what the game reads for TotalCash
    const char* dumpAfterGame;     // for a game that saved
};

const BadStore kBadStores[] = {
    {"a folder",
     [](const fs::path& folder) {
         fs::create_directories(folder / "store.db");
         std::ofstream(folder / "store.db" / "keep.txt") << "mine";
         return folder / "store.db";
     },
     false, 1, "it is a folder, not a store file", "cannot be used (it is a folder",
     GameLeaves::EveryFileAsItWas, nullptr, nullptr},
    {"a file the user cannot read",
     [](const fs::path& folder) {
         makeStore(folder / "store.db");
         // Root's file with 0600 is closed to the other user. An ordinary tester owns the file, so
         // only 0000 closes it to the game.
         chmod((folder / "store.db").c_str(), runAsOtherUser() ? 0600 : 0000);
         return folder / "store.db";
     },
     true, 1, "Permission denied", "cannot be used (Permission denied)",
     GameLeaves::EveryFileAsItWas, nullptr, nullptr},
    {"a path too long to check",
     [](const fs::path& folder) { return folder / std::string(5000, 'a'); }, false, 1,
     "File name too long", "cannot be used (File name too long)", GameLeaves::EveryFileAsItWas,
     nullptr, nullptr},
    {"a folder the user cannot enter",
     [](const fs::path& folder) {
         fs::create_directories(folder / "locked");
         makeStore(folder / "locked" / "store.db");
         chmod((folder / "locked").c_str(), runAsOtherUser() ? 0700 : 0000);
         return folder / "locked" / "store.db";
     },
     true, 1, "Permission denied", "cannot be used (Permission denied)",
     GameLeaves::EveryFileAsItWas, nullptr, nullptr},
    {"a read-only store",
     [](const fs::path& folder) {
         makeStore(folder / "store.db");
         // Both modes allow reading and forbid writing, so the dump succeeds and the game sees 700
         // but cannot save.
         chmod((folder / "store.db").c_str(), runAsOtherUser() ? 0644 : 0444);
         return folder / "store.db";
     },
     true, 0, "TotalCash\tint\t700\n", "cannot be used (Permission denied)",
     GameLeaves::EveryFileAsItWas, 700, nullptr},
    {"a truncated store",
     [](const fs::path& folder) {
         makeStore(folder / "store.db", 200);
         // Half the file keeps its beginning, so it still starts like an SQLite database while
         // later pages are missing.
         fs::resize_file(folder / "store.db", fs::file_size(folder / "store.db") / 2);
         return folder / "store.db";
     },
     false, 1, "cannot be read", "moved it to", GameLeaves::TheFileMovedAside, nullptr,
     "pic\tstring\timage2\n"},
    {"another program's database",
     [](const fs::path& folder) {
         runSql(folder / "notes.db", "CREATE TABLE notes (text); INSERT INTO notes VALUES ('hi')");
         return folder / "notes.db";
     },
     false, 1, "another program's database", "another program's database",
     GameLeaves::TheFileMovedAside, nullptr, "pic\tstring\timage2\n"},
    {"a saved number past its type",
     [](const fs::path& folder) {
         makeStore(folder / "store.db");
         // 3000000000 is above the int limit of 2147483647 but fits SQLite's 64-bit integers. The
         // dump can therefore print it while the game refuses it.
         runSql(folder / "store.db", "UPDATE store SET value = 3000000000 WHERE key = 'TotalCash'");
         return folder / "store.db";
     },
     false, 0, "TotalCash\tint\t3000000000\n", "holds \"3000000000\", which is no int",
     // Until the game writes the key, the file keeps what it held.
     GameLeaves::TheStoreSaved, nullptr, "TotalCash\tint\t3000000000\npic\tstring\timage2\n"},
    {"a store left by a killed game",
     [](const fs::path& folder) {
         makeKilledGamesStore(folder / "store.db");
         return folder / "store.db";
     },
     false, 0, "TotalCash\tint\t700\n", "", GameLeaves::TheStoreSaved, 700,
     "TotalCash\tint\t700\npic\tstring\timage2\n"},
};

class BadStoreTest : public ::testing::Test {
protected:
    // The script first prints TotalCash, then sets a profile picture, so a run gives one read and
    // one write to check.
    void SetUp() override {
        // Another user runs the game here too: the folder and the content must be readable.
        chmod(folder.c_str(), 0755);
        fs::create_directories(folder / "content" / "scenes");
        std::ofstream(folder / "content" / "scenes" / "scenes.json") << R"(["Profile"])";
        std::ofstream(folder / "content" / "scenes" / "Profile.json")
            << R"({"objects": [{"name": "Profile", "components": [{"type": "PlayerData"}]}]})";
        std::ofstream(folder / "script.txt")
            << "0 print store TotalCash\n0.1 call PlayerData.setprofilepic image2\n";
    }
    // A failed ASSERT leaves the test before its own unlocking, so folders are opened again here
    // for the cleanup. The iterator enters a folder only after the loop body, by which time the
    // mode is already changed.
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_directory()) chmod(entry.path().c_str(), 0700);
    }

    CitygameResult dump(const fs::path& store, const std::string& prefix) {
        return testing_support::runCitygame(folder, {"store", "dump", "--store", store.string()},
                                            prefix);
    }
    // The trace goes to standard output, so the result's out holds the events. The timeout turns a
    // hanging game into a failed status.
    CitygameResult play(const fs::path& store, const std::string& prefix) {
        return testing_support::runCitygame(
            folder,
            {"--headless", "--content", (folder / "content").string(), "--store", store.string(),
             "--script", (folder / "script.txt").string(), "--seconds", "0.5", "--trace", "-"},
            "timeout 120 " + prefix);
    }

    static std::vector<nlohmann::json> events(const std::string& trace, const std::string& name) {
        std::vector<nlohmann::json> found;
        std::istringstream in(trace);
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line);
            if (event["ev"] == name) found.push_back(event);
        }
        return found;
    }

    testing_support::ScratchFolder scratch_{"citygame-store"};
    fs::path folder = scratch_.path();
};

TEST_F(BadStoreTest, EveryBadStoreIsReportedAndNothingIsLost) {
    for (const BadStore& bad : kBadStores) {
        SCOPED_TRACE(bad.what);
        const fs::path place = folder / "case";
        fs::create_directories(place);
        // Lets the other user create and rename files here. Otherwise an unchanged snapshot could
        // be due to the folder's mode and not to the game's restraint.
        chmod(place.c_str(), 0777);
        const fs::path store = bad.make(place);
        const std::string prefix = bad.otherUser ? otherUserPrefix() : "";
        const auto before = snapshot(place);

        const CitygameResult read = dump(store, prefix);
        EXPECT_EQ(read.status, bad.dumpStatus) << read.err;
        const std::string& readSays = bad.dumpStatus == 0 ? read.out : read.err;
        EXPECT_NE(readSays.find(bad.dumpSays), std::string::npos) << read.out << read.err;
        if (bad.dumpStatus != 0) {
            EXPECT_NE(read.err.find(store.filename().string()), std::string::npos) << read.err;
        }
        // For the killed game this covers the files beside the store too: a dump must show 700
        // without folding the log into the database.
        EXPECT_EQ(snapshot(place), before) << "reading changes nothing";

        const CitygameResult game = play(store, prefix);
        EXPECT_EQ(game.status, 0) << game.err;
        EXPECT_NE(game.err.find(bad.gameSays), std::string::npos) << game.err;
        const auto seen = events(game.out, "print");
        // ASSERT because the next line indexes the first event; a failure ends the whole test, not
        // just this row.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0]["value"], bad.totalCashSeen);
        const auto stored = events(game.out, "store");
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0]["key"], "pic");
        const bool saves = bad.gameLeaves != GameLeaves::EveryFileAsItWas;
        // A write's event carries "ok" only when it failed, so a saving row expects the field to
        // be absent.
        EXPECT_EQ(stored[0].contains("ok"), !saves) << stored[0];
        if (!saves) {
            EXPECT_EQ(stored[0]["ok"], false);
        }

        if (bad.gameLeaves == GameLeaves::EveryFileAsItWas) {
            EXPECT_EQ(snapshot(place), before);
        } else {
            if (bad.gameLeaves == GameLeaves::TheFileMovedAside) {
                EXPECT_EQ(testing_support::readWholeFile(store.string() + ".corrupt-1"),
                          before.at(store.filename().string()));
            }
            // No prefix is needed, as the rows that save all run as the tester.
            EXPECT_EQ(dump(store, "").out, bad.dumpAfterGame);
        }
        for (const auto& entry : fs::recursive_directory_iterator(place))
            if (entry.is_directory()) chmod(entry.path().c_str(), 0700);
        fs::remove_all(place);
    }
}

TEST_F(BadStoreTest, ReadingTheDefaultStoreCreatesNoFolder) {
    const fs::path dataHome = folder / "data";
    const CitygameResult read = testing_support::runCitygame(
        folder, {"store", "dump"}, "XDG_DATA_HOME=" + testing_support::shellQuoted(dataHome));
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, "");
    EXPECT_FALSE(fs::exists(dataHome));
}

TEST_F(BadStoreTest, StoreFilesArePrivateToThePlayer) {
    const fs::path store = folder / "store.db";
    const CitygameResult game = play(store, "");
    ASSERT_EQ(game.status, 0) << game.err;
    struct stat info {};
    ASSERT_EQ(stat(store.c_str(), &info), 0);
    // The mask drops the file type bits. Under the common umask 022 a file made with default modes
    // would be 0644, so 0600 shows that the game narrows it.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
