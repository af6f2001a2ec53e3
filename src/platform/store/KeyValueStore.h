#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Diagnostics.h"
#include "platform/store/StoreValue.h"

namespace engine {

struct StoreEntry {
    std::string key;
    StoreValue value;
};

struct UnreadableEntry {
    std::string key;
    UnreadableValue value;
};

// The saved progress store: integers, floats and strings under case-sensitive keys.
// Reads come from memory; every write is also handed to the storage at once. Reading a key
// as a type other than the one it was written with yields the default (and one warning per
// key), as does reading an absent key or one whose saved value does not fit its type.
//
// The memory copy never disagrees with the file silently: a write the storage refuses is
// reported and undone in memory, so the game goes on with the value last saved. Writes made
// under one Batch land together or not at all.
class KeyValueStore {
public:
    // Groups the writes of one game step (a daily claim's coins, day and time) into one
    // transaction, committed when the outermost batch ends. A Save() asked for inside a batch
    // happens once its writes are committed. Trace events of the writes follow the commit, so
    // that each says whether it reached the file.
    class Batch {
    public:
        explicit Batch(KeyValueStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore& store_;
    };

    explicit KeyValueStore(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}
    virtual ~KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    float GetFloat(const std::string& key, float defaultValue = 0.0f);
    std::string GetString(const std::string& key, const std::string& defaultValue = "");
    void SetInt(const std::string& key, std::int32_t value) { set(key, value); }
    void SetFloat(const std::string& key, float value) { set(key, value); }
    void SetString(const std::string& key, const std::string& value) { set(key, value); }
    bool HasKey(const std::string& key) const {
        return values_.contains(key) || unreadable_.contains(key);
    }
    // Makes every write so far durable now.
    void Save();

    // Every readable key with its value, sorted by key (byte order).
    std::vector<StoreEntry> entries() const;
    // The saved rows that hold no value of their type, sorted by key.
    std::vector<UnreadableEntry> unreadableEntries() const;

protected:
    // Storage hooks; each returns what went wrong, empty when it went well. Writes arrive
    // between begin() and commit(); after a failure the base calls rollback().
    virtual std::string begin() = 0;
    virtual std::string persist(const std::string& key, const StoreValue& value) = 0;
    // Copies the saved row of `key`, as it is, to `twin`.
    virtual std::string copyRow(const std::string& key, const std::string& twin) = 0;
    virtual std::string commit() = 0;
    virtual void rollback() = 0;
    virtual std::string flush() = 0;
    // False when values live for this run only (the file could not be used); writes then
    // reach memory and are reported as not saved.
    virtual bool saving() const = 0;

    // Fill the memory copy from storage without writing it back.
    void load(std::string key, StoreValue value) { values_[std::move(key)] = std::move(value); }
    void loadUnreadable(std::string key, UnreadableValue value) {
        unreadable_[std::move(key)] = std::move(value);
    }

    Diagnostics& diagnostics_;

private:
    // A key as it was before the open batch first touched it.
    struct Before {
        std::string key;
        std::optional<StoreValue> value;
        std::optional<UnreadableValue> unreadable;
    };
    struct Written {
        std::string key;
        std::string type;
        std::string valueJson;
    };

    void set(const std::string& key, StoreValue value);
    // Keeps a saved value the game could not read under the key's ".corrupt" twin before a
    // write replaces it, so that a wrong type or an out-of-range number is never lost.
    void keepUnreadValue(const std::string& key, StoreType newType);
    void remember(const std::string& key);
    void openBatch();
    void closeBatch();
    void startTransaction();
    // Commits the open transaction, or undoes it in the file and in memory; true when the
    // batch's writes reached the file.
    bool endTransaction();
    // After the batch: makes its writes durable when they were written.
    void save(bool written);
    void restoreBefore();
    // The stored value when it has type T; otherwise null, warning once when it cannot be
    // read as T.
    template <class T>
    const T* find(const std::string& key);

    std::map<std::string, StoreValue> values_;
    std::map<std::string, UnreadableValue> unreadable_;
    std::set<std::string> mismatchWarned_;

    int batchDepth_ = 0;
    bool transactionOpen_ = false;
    std::string batchFailure_;
    bool saveAsked_ = false;
    std::vector<Before> before_;
    std::vector<Written> written_;
};

}  // namespace engine
