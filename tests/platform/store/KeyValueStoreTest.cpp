/*
 * Runs one set of behaviour tests against two stores, one in memory and one on SQLite, using
 * nothing but the KeyValueStore interface. A factory passed as the test parameter builds the
 * store, so each test body runs once per store. What a store reports is checked through two
 * recorders hooked into the same Diagnostics: the events as text lines in order, and the log by
 * level and text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "support/CapturedLog.h"
#include "support/RecordedEvents.h"

namespace {

using engine::KeyValueStore;
using engine::LogLevel;

using StoreFactory = std::function<std::unique_ptr<KeyValueStore>(engine::Diagnostics&)>;

// The behaviour both stores share, run against each.
class KeyValueStoreTest : public ::testing::TestWithParam<StoreFactory> {
protected:
    // The recorder is attached before the factory runs, so the store is built with diagnostics
    // that already have their event sink.
    void SetUp() override {
        diagnostics_.events = &events_;
        store_ = GetParam()(diagnostics_);
    }

    // The order of these members matters. log_ is built from diagnostics_.log, and because members
    // are destroyed in reverse, the store goes first, while the diagnostics and recorders it was
    // given still exist.
    engine::Diagnostics diagnostics_;
    testing_support::RecordedEvents events_;
    testing_support::CapturedLog log_{diagnostics_.log};
    std::unique_ptr<KeyValueStore> store_;
};

// Reading a missing key is no fault: it logs no warning, and it does not create the entry, as the
// empty entries() after four reads shows.
TEST_P(KeyValueStoreTest, AbsentKeysReadTheirDefaults) {
    EXPECT_FALSE(store_->HasKey("TotalCash"));
    EXPECT_EQ(store_->GetInt("TotalCash"), 0);
    EXPECT_EQ(store_->GetInt("TotalCash", 42), 42);
    EXPECT_EQ(store_->GetFloat("VolumeValue"), 0.0f);
    EXPECT_EQ(store_->GetString("name"), "");
    EXPECT_TRUE(store_->entries().empty());
    EXPECT_EQ(log_.count(LogLevel::Warning), 0);
}

TEST_P(KeyValueStoreTest, KeysAreCaseSensitive) {
    store_->SetInt("Level1", 1);
    EXPECT_FALSE(store_->HasKey("level1"));
    EXPECT_EQ(store_->GetInt("level1"), 0);
}

// Three wrong reads of LastClaimTime and two of VolumeValue add up to two warnings, one per key,
// whichever types were asked for.
TEST_P(KeyValueStoreTest, ReadingAnotherTypeGivesTheDefaultAndWarnsOncePerKey) {
    store_->SetString("LastClaimTime", "1/1/0001 12:00:00 AM");
    store_->SetFloat("VolumeValue", 0.5f);

    EXPECT_EQ(store_->GetInt("LastClaimTime", 9), 9);
    EXPECT_EQ(store_->GetFloat("LastClaimTime", 2.0f), 2.0f);
    EXPECT_EQ(store_->GetInt("LastClaimTime"), 0);
    EXPECT_EQ(store_->GetInt("VolumeValue"), 0);
    EXPECT_EQ(store_->GetString("VolumeValue", "x"), "x");

    EXPECT_EQ(log_.count(LogLevel::Warning, "\"LastClaimTime\""), 1);
    EXPECT_EQ(log_.count(LogLevel::Warning, "\"VolumeValue\""), 1);
    // The stored values are untouched by the failed reads.
    EXPECT_EQ(store_->GetString("LastClaimTime"), "1/1/0001 12:00:00 AM");
    EXPECT_EQ(store_->GetFloat("VolumeValue"), 0.5f);
}

TEST_P(KeyValueStoreTest, AWriteOfAnotherTypeReplacesTheValue) {
    store_->SetInt("Sound", 1);
    store_->SetString("Sound", "on");
    EXPECT_EQ(store_->GetString("Sound"), "on");
    EXPECT_EQ(store_->GetInt("Sound", -1), -1);
}

// The order is that of plain character codes: capitals come before small letters, and "Vehicle10"
// before "Vehicle2" because '1' is less than '2'.
TEST_P(KeyValueStoreTest, EntriesAreSortedByKey) {
    for (const char* key : {"pic", "Vehicle10", "Level0", "TotalCash", "Vehicle2", "name"}) {
        store_->SetInt(key, 1);
    }
    std::vector<std::string> keys;
    for (const auto& entry : store_->entries()) keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Level0", "TotalCash", "Vehicle10", "Vehicle2",
                                              "name", "pic"}));
}

// Strings are reported quoted and escaped as in JSON, so a value with a line break still takes one
// line of the trace.
TEST_P(KeyValueStoreTest, WritesAndSavesAreReported) {
    store_->SetInt("TotalCash", -500);
    store_->SetFloat("VolumeValue", 0.1f);
    store_->SetString("name", "Ann \"A\"\n");
    store_->Save();
    EXPECT_EQ(events_.lines, (std::vector<std::string>{
                                 "store TotalCash int -500",
                                 "store VolumeValue float 0.1",
                                 "store name string \"Ann \\\"A\\\"\\n\"",
                                 "saved",
                             }));
}

// Save() inside a batch is put off until the outermost batch ends. Here it is called before
// CurrentDay is written, yet "saved" comes last. The end of the inner batch reports nothing, since
// the outer one is still open.
TEST_P(KeyValueStoreTest, ABatchReportsItsWritesAndItsSaveOnceItEnds) {
    {
        const KeyValueStore::Batch claim(*store_);
        store_->SetInt("TotalCash", 100);
        store_->Save();
        {
            const KeyValueStore::Batch inner(*store_);
            store_->SetInt("CurrentDay", 1);
        }
        EXPECT_TRUE(events_.lines.empty()) << "nothing is reported before the step lands";
        EXPECT_EQ(store_->GetInt("TotalCash"), 100) << "the step reads its own writes";
    }
    EXPECT_EQ(events_.lines, (std::vector<std::string>{"store TotalCash int 100",
                                                       "store CurrentDay int 1", "saved"}));
}

// The first SetInt finds a string and copies it to "TotalCash.corrupt". The second finds an int,
// so it makes no copy and logs no second warning, and the "500" kept beside is not overwritten by
// 100.
TEST_P(KeyValueStoreTest, AValueOfAnotherTypeIsKeptBesideBeforeItIsOverwritten) {
    store_->SetString("TotalCash", "500");
    store_->SetInt("TotalCash", 100);
    store_->SetInt("TotalCash", 200);
    EXPECT_EQ(store_->GetInt("TotalCash"), 200);
    EXPECT_EQ(store_->GetString("TotalCash.corrupt"), "500");
    EXPECT_EQ(log_.count(LogLevel::Warning, "kept it as \"TotalCash.corrupt\""), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreTest,
    ::testing::Values(
        [](engine::Diagnostics& diagnostics) -> std::unique_ptr<KeyValueStore> {
            return std::make_unique<engine::MemoryStore>(diagnostics);
        },
        [](engine::Diagnostics& diagnostics) -> std::unique_ptr<KeyValueStore> {
            // SQLite gives each connection to ":memory:" a database of its own, so tests share no
            // rows and leave no file.
            return std::make_unique<engine::SqliteStore>(diagnostics, ":memory:");
        }),
    [](const ::testing::TestParamInfo<StoreFactory>& info) {
        // The names go by position, so the memory store's factory has to stay first in the list
        // above.
        return info.index == 0 ? std::string("Memory") : std::string("Sqlite");
    });

}  // namespace
