#pragma once

#include <cstdint>
#include <map>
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

// The saved progress store: integers, floats and strings under case-sensitive keys.
// Reads come from memory; every write is also handed to the storage at once. Reading a key
// as a type other than the one it was written with yields the default (and one warning per
// key), as does reading an absent key.
class KeyValueStore {
public:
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
    bool HasKey(const std::string& key) const { return values_.contains(key); }
    // Makes every write so far durable now.
    void Save();

    // Every key with its value, sorted by key (byte order).
    std::vector<StoreEntry> entries() const;

protected:
    // Storage hooks. A failure is the implementation's to report; the value stays in memory.
    virtual void persist(const std::string& key, const StoreValue& value) = 0;
    virtual void flush() = 0;

    // Fills the memory copy from storage without writing it back.
    void load(std::string key, StoreValue value) { values_[std::move(key)] = std::move(value); }

    Diagnostics& diagnostics_;

private:
    void set(const std::string& key, StoreValue value);
    // The stored value when it has type T; otherwise null, warning once when the type differs.
    template <class T>
    const T* find(const std::string& key);

    std::map<std::string, StoreValue> values_;
    std::set<std::string> mismatchWarned_;
};

}  // namespace engine
