/*
 * Tests the SQLite store on real files in a scratch folder. Most tests write through one store,
 * let it go, and open the same path again, so what they read back comes from the file and not from
 * memory. The others start from a file or folder the store cannot use and check that it still
 * runs, and what it logs and leaves on disk. The last test needs no store: it points the data
 * folder setting at a temporary folder and checks the default path.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "platform/store/DefaultStorePath.h"
#include "platform/store/SqliteStore.h"
#include "support/CapturedLog.h"
#include "support/ScratchFolder.h"

namespace {

using engine::LogLevel;
using engine::SqliteStore;
namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override { path_ = (folder_ / "progress.db").string(); }

    // Builds a store on whatever path_ holds now, so a test may change path_ first. Stores opened
    // in one test share its diagnostics, and their log counts add up. A result that is not kept is
    // closed again at the end of the statement.
    std::unique_ptr<SqliteStore> open() {
        return std::make_unique<SqliteStore>(diagnostics_, path_);
    }

    void writeFile(const std::string& path, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a store opens it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string readFile(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    testing_support::ScratchFolder scratch_{"storetest"};
    // Taken from scratch_, which therefore has to be declared first.
    fs::path folder_ = scratch_.path();
    std::string path_;
    engine::Diagnostics diagnostics_;
    testing_support::CapturedLog log_{diagnostics_.log};
};

TEST_F(SqliteStoreTest, EveryTypeSurvivesCloseAndReopen) {
    // The length is given because a string built from the bare literal would end at the zero byte
    // and hold just "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = open();
        ASSERT_TRUE(store->persistent());
        store->SetInt("TotalCash", std::numeric_limits<std::int32_t>::min());
        store->SetInt("Level3", 1);
        store->SetFloat("VolumeValue", 0.1f);
        // The smallest float above zero: it would come back as 0 if the store rounded it or wrote
        // it with too few digits.
        store->SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
        store->SetString("name", "Zoë 名前");
        store->SetString("empty", "");
        store->SetString("nul", withNul);
        store->SetInt("Level3", 7);  // a rewrite replaces the row
    }
    auto store = open();
    EXPECT_EQ(store->GetInt("TotalCash"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetInt("Level3"), 7);
    EXPECT_EQ(store->GetFloat("VolumeValue"), 0.1f);
    EXPECT_EQ(store->GetFloat("Tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->GetString("name"), "Zoë 名前");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "absent"), "");
    EXPECT_EQ(store->GetString("nul"), withNul);
    // Eight writes make seven entries, because Level3 is written twice.
    EXPECT_EQ(store->entries().size(), 7u);
    EXPECT_EQ(log_.count(LogLevel::Warning) + log_.count(LogLevel::Error), 0);
}

// The child process saves and then waits with its store open, and the parent kills it. SIGKILL
// lets no destructor run, so the values can only come from what Save() and the writes had already
// put on disk.
TEST_F(SqliteStoreTest, SavedValueSurvivesAKilledProcess) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Diagnostics diagnostics;
        SqliteStore store(diagnostics, path_);
        store.SetString("LastClaimTime", "12/23/2026 5:04:09 AM");
        store.SetInt("CurrentDay", 3);
        store.Save();
        const char done = 1;
        // Sent after Save() returns, so the parent cannot kill the child before the values are
        // saved. The child leaves with _exit, which skips the destructors and exit handlers it
        // inherited from the test process.
        if (write(ready[1], &done, 1) != 1) _exit(1);
        pause();  // the parent kills us here, with the store still open
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0 instead of blocking forever.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the kill ended the child: had it left by itself, the test would prove nothing
    // about a killed process.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = open();
    EXPECT_EQ(store->GetString("LastClaimTime"), "12/23/2026 5:04:09 AM");
    EXPECT_EQ(store->GetInt("CurrentDay"), 3);
}

// Files that are not a usable store, each made by one function.
struct BrokenFile {
    const char* name;
    void (*make)(const std::string& path);
};

// The three fail at different depths: bytes that are no database, a sound database whose store
// table lacks the expected columns, and a database with a damaged header.
const BrokenFile kBrokenFiles[] = {
    {"garbage bytes",
     [](const std::string& path) {
         std::ofstream(path, std::ios::binary) << std::string(5000, '\x9c') << "not a database";
     }},
    {"another table shape",
     [](const std::string& path) {
         sqlite3* database = nullptr;
         sqlite3_open(path.c_str(), &database);
         sqlite3_exec(database, "CREATE TABLE store (name TEXT); INSERT INTO store VALUES ('x')",
                      nullptr, nullptr, nullptr);
         sqlite3_close(database);
     }},
    {"damaged header",
     [](const std::string& path) {
         {
             sqlite3* database = nullptr;
             sqlite3_open(path.c_str(), &database);
             sqlite3_exec(database, "CREATE TABLE t (a); INSERT INTO t VALUES (1)", nullptr,
                          nullptr, nullptr);
             sqlite3_close(database);
         }
         // Opening for both reading and writing keeps the rest of the file. Offset 16 is just past
         // SQLite's 16-byte signature, so the file still begins like a database and fails on the
         // fields after it.
         std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
         file.seekp(16);
         file << "\xff\xff\xff\xff\xff\xff\xff\xff";  // page size and versions
     }},
};

TEST_F(SqliteStoreTest, BrokenFileIsMovedAsideAndTheStoreStartsEmpty) {
    for (const BrokenFile& broken : kBrokenFiles) {
        SCOPED_TRACE(broken.name);
        // An empty folder for each case makes the set-aside copy start again at ".corrupt-1", and
        // the cleared log makes the count of one warning hold per case.
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        log_.clear();
        broken.make(path_);
        // Read before the store opens, since opening moves the file away. The copy must later
        // match it byte for byte.
        const std::string original = readFile(path_);
        const std::string aside = path_ + ".corrupt-1";

        {
            auto store = open();
            EXPECT_TRUE(store->persistent());
            EXPECT_TRUE(store->entries().empty());
            ASSERT_EQ(log_.count(LogLevel::Warning), 1);
            EXPECT_TRUE(log_.contains("\"" + path_ + "\""));
            EXPECT_TRUE(log_.contains("\"" + aside + "\""));
            store->SetInt("TotalCash", 500);
        }
        EXPECT_EQ(readFile(aside), original);
        EXPECT_EQ(open()->GetInt("TotalCash"), 500);
    }
}

// The first open() leaves a good database at path_, which the second write replaces with broken
// bytes. The next copy then takes number 2, since number 1 is in use.
TEST_F(SqliteStoreTest, EarlierCorruptCopiesAreKept) {
    writeFile(path_, "first broken file");
    open();
    writeFile(path_, "second broken file");
    open();
    EXPECT_EQ(readFile(path_ + ".corrupt-1"), "first broken file");
    EXPECT_EQ(readFile(path_ + ".corrupt-2"), "second broken file");
}

TEST_F(SqliteStoreTest, UnopenableLocationKeepsValuesForTheRun) {
    // SQLite creates a missing file but not a missing folder, so this open fails. The store then
    // logs one error and holds its values in memory.
    path_ = (folder_ / "missing-folder" / "progress.db").string();
    auto store = open();
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(log_.count(LogLevel::Error), 1);
    store->SetInt("TotalCash", 5);
    store->Save();
    EXPECT_EQ(store->GetInt("TotalCash"), 5);
}

TEST_F(SqliteStoreTest, KeysAndTextAreStoredVerbatim) {
    // Quotes, SQL fragments, wildcards, a parameter mark and the empty key: any of them would
    // break, or match other rows, if keys were pasted into statements or compared as patterns.
    const std::string awkward[] = {
        "'; DROP TABLE store; --",
        "\"quoted\"",
        "it's",
        "Robert'); DELETE FROM store;--",
        "%_*",
        "\\back\\slash",
        "key with spaces",
        "?1",
        "",
    };
    {
        auto store = open();
        for (const std::string& text : awkward) store->SetString(text, text + " value");
    }
    auto store = open();
    ASSERT_EQ(store->entries().size(), std::size(awkward));
    for (const std::string& text : awkward) {
        EXPECT_EQ(store->GetString(text), text + " value") << text;
    }
}

// The text "500" looks like a number, but after reopening it is still a string: GetInt gives its
// default and logs one warning.
TEST_F(SqliteStoreTest, TypeIsKeptAcrossReopen) {
    open()->SetString("TotalCash", "500");
    auto store = open();
    EXPECT_EQ(store->GetInt("TotalCash", -1), -1);
    EXPECT_EQ(store->GetString("TotalCash"), "500");
    EXPECT_EQ(log_.count(LogLevel::Warning, "TotalCash"), 1);
}

TEST(DefaultStorePath, LivesInThePrivateDataFolder) {
    std::string pattern = (fs::temp_directory_path() / "datahome-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on pattern holds the name of the folder it
    // made.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards previous only tells
    // whether the variable was set.
    const std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", pattern.c_str(), 1);

    const std::string path = engine::defaultStorePath();

    // The environment is put back before the checks, so a failed assertion that ends the test
    // early cannot leave it changed for later tests.
    if (previous)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(path, pattern + "/citygame/progress.db");
    struct stat folder {};
    ASSERT_EQ(stat((pattern + "/citygame").c_str(), &folder), 0);
    // The folder is made by defaultStorePath() itself, open to its owner and closed to group and
    // others.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    fs::remove_all(pattern);
}

}  // namespace
