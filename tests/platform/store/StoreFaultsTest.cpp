// The saved store when the disk fills, when a second game opens it, and when its rows hold
// values that do not fit their type.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>

#include "FullDisk.h"
#include "platform/store/SqliteStore.h"
#include "support/CapturedLog.h"
#include "support/RecordedEvents.h"
#include "support/ScratchFolder.h"

namespace {

using engine::KeyValueStore;
using engine::LogLevel;
using engine::SqliteStore;
using testing_support::FullDisk;
namespace fs = std::filesystem;

// Gives each test a store path in its own folder, with the events and the log recorded. The
// helpers reach the file in two ways: open() goes through the store, while rawRow() and runSql()
// use a plain SQLite connection to see or plant rows the store's interface would hide or refuse.
class StoreFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = (folder_ / "progress.db").string();
        diagnostics_.events = &events_;
    }
    // The full disk setting belongs to the whole process, so it is reset here too, where a test
    // that stopped at a failed assertion still gets to it.
    void TearDown() override { FullDisk::setFull(FullDisk::Full::No); }

    // Tests that need a failing disk pass FullDisk::name(), and that call also registers the layer
    // before SQLite has to find it.
    std::unique_ptr<SqliteStore> open(const std::string& fileSystem = {}) {
        return std::make_unique<SqliteStore>(diagnostics_, path_, SqliteStore::Access::Play,
                                             fileSystem);
    }

    // One daily claim as the game makes it: coins, claim time and day in one step, saved.
    static void claim(KeyValueStore& store) {
        // The batch ends when this function returns, so the writes and the save land inside the
        // call, under the disk setting made just before it. The new day and coins build on the
        // stored values, so a claim after a failed one uses the same day number again.
        const KeyValueStore::Batch step(store);
        const int day = store.GetInt("CurrentDay") + 1;
        store.SetInt("TotalCash", store.GetInt("TotalCash") + 100);
        store.SetString("LastClaimTime", "claim " + std::to_string(day));
        store.SetInt("CurrentDay", day);
        store.Save();
    }

    // The row as SQLite holds it: its type name, SQLite's own type of the value, and its text.
    std::string rawRow(const std::string& key) {
        sqlite3* database = nullptr;
        sqlite3_open(path_.c_str(), &database);
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(database,
                           "SELECT type || ' ' || typeof(value) || ' ' || coalesce(value, 'NULL') "
                           "FROM store WHERE key = ?1",
                           -1, &row, nullptr);
        sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string text = "absent";
        if (sqlite3_step(row) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        // The text was copied into the string above; SQLite's own buffer for it ends with the
        // statement.
        sqlite3_finalize(row);
        sqlite3_close(database);
        return text;
    }

    void runSql(const std::string& statements) {
        sqlite3* database = nullptr;
        sqlite3_open(path_.c_str(), &database);
        ASSERT_EQ(sqlite3_exec(database, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(database);
        sqlite3_close(database);
    }

    testing_support::ScratchFolder scratch_{"storefaults"};
    fs::path folder_ = scratch_.path();
    std::string path_;
    engine::Diagnostics diagnostics_;
    testing_support::RecordedEvents events_;
    testing_support::CapturedLog log_{diagnostics_.log};
};

// Every third of 30 rounds runs on a full disk, so 10 claims fail and 20 are saved, ending at day
// 20 with 2000 coins. A claim saved in part would make the day, the coins and the claim text
// disagree.
TEST_F(StoreFaultsTest, AClaimOnAFullDiskLandsWholeOrNotAtAll) {
    {
        auto store = open(FullDisk::name());
        ASSERT_TRUE(store->persistent());
        for (int round = 1; round <= 30; ++round) {
            FullDisk::setFull(round % 3 == 0 ? FullDisk::Full::Everything : FullDisk::Full::No);
            claim(*store);
        }
        FullDisk::setFull(FullDisk::Full::No);
        // Ten claims failed: each one was said in the log and the trace, and undone in memory.
        EXPECT_EQ(log_.count(LogLevel::Error,
                             "Could not save \"TotalCash\", \"LastClaimTime\", "
                             "\"CurrentDay\""),
                  10);
        EXPECT_EQ(store->GetInt("CurrentDay"), 20);
        EXPECT_EQ(store->GetInt("TotalCash"), 2000);
        EXPECT_EQ(store->GetString("LastClaimTime"), "claim 20");
    }
    const std::vector<std::string> failedClaim = {"store TotalCash int 300 failed",
                                                  "store LastClaimTime string \"claim 3\" failed",
                                                  "store CurrentDay int 3 failed", "saved failed"};
    const std::vector<std::string> thirdRound(events_.lines.begin() + 8,
                                              events_.lines.begin() + 12);
    EXPECT_EQ(thirdRound, failedClaim);
    EXPECT_EQ(events_.lines[12], "store TotalCash int 300")
        << "the next claim pays on the last saved";

    diagnostics_.events = nullptr;
    auto reopened = open();
    EXPECT_EQ(reopened->GetInt("CurrentDay"), 20);
    EXPECT_EQ(reopened->GetInt("TotalCash"), 2000);
    EXPECT_EQ(reopened->GetString("LastClaimTime"), "claim 20");
}

// Without a batch, each write succeeds or fails by itself. A failed one is undone in memory too:
// Sound goes back to 1, and name, which had no earlier value, is absent again.
TEST_F(StoreFaultsTest, AFailedSingleWriteKeepsTheSavedValue) {
    auto store = open(FullDisk::name());
    store->SetInt("Sound", 1);
    FullDisk::setFull(FullDisk::Full::Everything);
    store->SetInt("Sound", 0);
    store->SetString("name", "Ann");
    FullDisk::setFull(FullDisk::Full::No);
    EXPECT_EQ(store->GetInt("Sound"), 1);
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_EQ(events_.lines,
              (std::vector<std::string>{"store Sound int 1", "store Sound int 0 failed",
                                        "store name string \"Ann\" failed"}));
    EXPECT_EQ(log_.count(LogLevel::Error, "disk is full"), 2);
}

TEST_F(StoreFaultsTest, ASaveThatCannotReachTheFileSaysSoAndKeepsTheWrite) {
    {
        auto store = open(FullDisk::name());
        store->SetInt("CurrentDay", 4);
        // Writes to the log still succeed and those into the database file fail, so the row
        // written above is kept but Save() cannot bring it into the file.
        FullDisk::setFull(FullDisk::Full::DatabaseFile);
        store->Save();
        EXPECT_EQ(events_.lines,
                  (std::vector<std::string>{"store CurrentDay int 4", "saved failed"}));
        EXPECT_EQ(log_.count(LogLevel::Error, "Could not save the store to disk"), 1);
    }
    // Reset after the store has closed, so closing could not move the row into the database file
    // either. The reopened store has to find it in the log.
    FullDisk::setFull(FullDisk::Full::No);
    EXPECT_EQ(open()->GetInt("CurrentDay"), 4) << "the write itself stands in the log";
}

// Two pipes set the order between the processes. The child opens the store, writes 500 and signals
// on the first; the parent then opens the same file, and the child holds its store open until the
// parent signals on the second.
TEST_F(StoreFaultsTest, ASecondGameOnTheStoreRunsWithoutSaving) {
    int written[2], release[2];
    ASSERT_EQ(pipe(written), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        engine::Diagnostics diagnostics;
        SqliteStore store(diagnostics, path_);
        store.SetInt("TotalCash", 500);
        char signal = 1;
        if (write(written[1], &signal, 1) != 1) _exit(1);
        if (read(release[0], &signal, 1) != 1) _exit(1);
        // The first game goes on saving while the second one plays.
        store.SetString("LastClaimTime", "12/23/2026 5:04:09 AM");
        // The exit code carries the child's result to the parent: 0 means its store could still
        // save after the second one had come and gone.
        _exit(store.persistent() ? 0 : 1);
    }
    char signal = 0;
    ASSERT_EQ(read(written[0], &signal, 1), 1);
    {
        auto second = open();
        EXPECT_FALSE(second->persistent());
        EXPECT_EQ(log_.count(LogLevel::Error, "another game is using it"), 1);
        EXPECT_EQ(second->GetInt("TotalCash"), 500) << "the second game still shows the progress";
        second->SetInt("TotalCash", 9);
        // The second store reports its write as failed, and the 500 read at the end shows that the
        // 9 did not reach the file.
        EXPECT_EQ(events_.lines, (std::vector<std::string>{"store TotalCash int 9 failed"}));
    }
    ASSERT_EQ(write(release[1], &signal, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto after = open();
    EXPECT_TRUE(after->persistent()) << "the store is free once the first game has ended";
    EXPECT_EQ(after->GetInt("TotalCash"), 500);
    EXPECT_EQ(after->GetString("LastClaimTime"), "12/23/2026 5:04:09 AM");
}

// Rows written by hand or by a broken build: each must read whole as its type or not at all.
struct SavedRow {
    const char* type;
    const char* sqlValue;
    bool fits;
};

// The edges matter most: 4294967297 is 2^32 + 1 and would read as 1 if cut to 32 bits, while
// -2147483648 and 2147483647 are the last ints that fit. 3.4028234663852886e38 is the largest
// float and 1e39 lies past it. A whole number such as 2 is accepted as a float, but 1.9 is not cut
// down to an int.
const SavedRow kSavedRows[] = {
    {"int", "3000000000", false},
    {"int", "4294967297", false},
    {"int", "-2147483649", false},
    {"int", "'lots'", false},
    {"int", "1.9", false},
    {"int", "NULL", false},
    {"float", "1e39", false},
    {"float", "-1e39", false},
    {"float", "'0.5'", false},
    {"string", "NULL", false},
    {"string", "5", false},
    {"bool", "1", false},
    {"int", "-2147483648", true},
    {"int", "2147483647", true},
    {"float", "3.4028234663852886e38", true},
    {"float", "2", true},
    {"string", "''", true},
};

TEST_F(StoreFaultsTest, AValuePastItsTypeReadsAsTheDefaultAndIsKeptBeside) {
    for (const SavedRow& row : kSavedRows) {
        const std::string what = std::string(row.type) + " " + row.sqlValue;
        SCOPED_TRACE(what);
        fs::remove(path_);
        log_.clear();
        // The value column has no declared type, so SQLite keeps each literal as written instead
        // of converting it; '0.5' stays text.
        runSql(
            "CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
            "INSERT INTO store VALUES ('Saved', '" +
            std::string(row.type) + "', " + row.sqlValue + ")");
        const std::string original = rawRow("Saved");
        {
            auto store = open();
            EXPECT_TRUE(store->HasKey("Saved"));
            // All three getters give their defaults when the row does not fit. If it fits, the
            // getter of its own type returns the stored value, which equals none of these
            // defaults, and the whole condition is false.
            EXPECT_EQ(store->GetInt("Saved", -7) == -7 &&
                          store->GetFloat("Saved", -7.0f) == -7.0f &&
                          store->GetString("Saved", "default") == "default",
                      !row.fits);
            // Reads of a fitting row as another type warn in different words, so they are not
            // counted here.
            EXPECT_EQ(log_.count(LogLevel::Warning, "which is no"), row.fits ? 0 : 2)
                << "one at load, one at the first read";
        }
        EXPECT_EQ(rawRow("Saved"), original) << "opening and reading change no row";

        open()->SetInt("Saved", 42);
        EXPECT_EQ(rawRow("Saved"), "int integer 42");
        // An int that fits is simply replaced by the new int. Any other row is copied first, even
        // a sound one: the float 2 fits its type but still moves to "Saved.corrupt" when an int
        // takes its place.
        const bool keptBeside = !row.fits || std::string(row.type) != "int";
        EXPECT_EQ(rawRow("Saved.corrupt"), keptBeside ? original : "absent");
    }
}

TEST_F(StoreFaultsTest, StoreFilesArePrivateToThePlayer) {
    // With no mask, the modes checked below come from the store and not from the player's
    // settings. The mask is restored after the first write, when the log and its index exist. The
    // store stays open through the checks because SQLite removes those two files when the last
    // connection closes.
    const mode_t previous = umask(0);
    auto store = open();
    store->SetInt("TotalCash", 5);
    umask(previous);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat info {};
        ASSERT_EQ(stat((path_ + suffix).c_str(), &info), 0) << suffix;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix;
    }
}

}  // namespace
