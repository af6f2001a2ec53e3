/*
 * Serves reads from two maps in memory, one for readable values and one for unreadable ones, and
 * passes writes on to the storage hooks. Each write or Save opens a Batch, and nested batches only
 * count depth. The first write begins a transaction; closing the outermost batch commits it or
 * restores memory, then reports the writes, then flushes if a Save was asked for. Until that
 * close, reads already see the new values.
 */
#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <type_traits>

namespace engine {

namespace {

template <class T>
constexpr StoreType typeFor() {
    if constexpr (std::is_same_v<T, std::int32_t>) return StoreType::Int;
    if constexpr (std::is_same_v<T, float>) return StoreType::Float;
    return StoreType::String;
}

}  // namespace

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store) {
    store_.openBatch();
}

KeyValueStore::Batch::~Batch() {
    store_.closeBatch();
}

template <class T>
const T* KeyValueStore::find(const std::string& key) {
    if (const auto unreadable = unreadable_.find(key); unreadable != unreadable_.end()) {
        // insert reports true only the first time, which limits the warnings to one per key.
        if (mismatchWarned_.insert(key).second) {
            diagnostics_.log.warning("Saved key \"" + key + "\" holds \"" +
                                     unreadable->second.text + "\", which is no " +
                                     unreadable->second.type + ": using the default");
        }
        return nullptr;
    }
    const auto found = values_.find(key);
    if (found == values_.end()) return nullptr;
    if (const T* value = std::get_if<T>(&found->second)) return value;
    if (mismatchWarned_.insert(key).second) {
        diagnostics_.log.warning("Saved key \"" + key + "\" holds a " +
                                 std::string(toString(typeOf(found->second))) + ", read as " +
                                 std::string(toString(typeFor<T>())) + ": using the default");
    }
    return nullptr;
}

std::int32_t KeyValueStore::GetInt(const std::string& key, std::int32_t defaultValue) {
    const auto* value = find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    const auto* value = find<float>(key);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    const auto* value = find<std::string>(key);
    return value ? *value : defaultValue;
}

void KeyValueStore::set(const std::string& key, StoreValue value) {
    // A lone write is a batch of its own and commits on return; inside an outer batch it waits for
    // that one to close.
    const Batch step(*this);
    // Must come before persist, which replaces the stored row that this copies.
    keepUnreadValue(key, typeOf(value));
    remember(key);
    startTransaction();
    // After the first failure, a failed begin() included, nothing more goes to storage; memory
    // still changes and is restored when the batch closes.
    if (transactionOpen_ && batchFailure_.empty()) batchFailure_ = persist(key, value);
    // The JSON is taken before the value is moved into the map below.
    written_.push_back({key, std::string(toString(typeOf(value))), toJson(value)});
    unreadable_.erase(key);
    values_[key] = std::move(value);
}

void KeyValueStore::keepUnreadValue(const std::string& key, StoreType newType) {
    const auto unreadable = unreadable_.find(key);
    const auto value = values_.find(key);
    // A readable value is kept as well when the new one has another type, such as a float written
    // over an integer.
    const bool otherType = value != values_.end() && typeOf(value->second) != newType;
    if (unreadable == unreadable_.end() && !otherType) return;

    std::string twin = key + ".corrupt";
    // Earlier twins are never overwritten: "coins" goes to "coins.corrupt", then
    // "coins.corrupt-2", then "coins.corrupt-3".
    for (int n = 2; HasKey(twin); ++n) twin = key + ".corrupt-" + std::to_string(n);
    // The twin is noted as absent, so a failed batch removes it again.
    remember(twin);
    startTransaction();
    if (transactionOpen_ && batchFailure_.empty()) batchFailure_ = copyRow(key, twin);
    if (unreadable != unreadable_.end()) {
        written_.push_back({twin, unreadable->second.type, quoteJson(unreadable->second.text)});
        unreadable_[twin] = unreadable->second;
    } else {
        written_.push_back(
            {twin, std::string(toString(typeOf(value->second))), toJson(value->second)});
        values_[twin] = value->second;
    }
    diagnostics_.log.warning("Saved key \"" + key +
                             "\" held a value the game could not read; kept it as \"" + twin +
                             "\" before writing the new one");
}

void KeyValueStore::remember(const std::string& key) {
    // Only the first note in a batch counts: if a key goes from 1 to 2 to 3, a failure must bring
    // back 1, not 2.
    for (const Before& kept : before_)
        if (kept.key == key) return;
    // Both parts left empty means that the key did not exist.
    Before kept{key, {}, {}};
    if (const auto value = values_.find(key); value != values_.end()) kept.value = value->second;
    if (const auto unreadable = unreadable_.find(key); unreadable != unreadable_.end())
        kept.unreadable = unreadable->second;
    before_.push_back(std::move(kept));
}

void KeyValueStore::Save() {
    const Batch step(*this);
    saveAsked_ = true;
}

void KeyValueStore::openBatch() {
    ++batchDepth_;
}

void KeyValueStore::closeBatch() {
    if (--batchDepth_ > 0) return;
    // Without usable storage this is false, so the writes stay in memory and are reported as not
    // stored.
    const bool stored = saving() && endTransaction();
    if (diagnostics_.events != nullptr) {
        for (const Written& write : written_)
            diagnostics_.events->storeWritten(write.key, write.type, write.valueJson, stored);
    }
    if (saveAsked_) save(stored);
    // Cleared last, since undoing the batch and reporting it both need these lists.
    before_.clear();
    written_.clear();
    saveAsked_ = false;
}

void KeyValueStore::startTransaction() {
    // Opening on the first write means that a batch without writes starts no transaction.
    if (transactionOpen_ || !saving()) return;
    // Set even if begin() fails, so that endTransaction sees the failure and undoes the batch.
    transactionOpen_ = true;
    batchFailure_ = begin();
}

bool KeyValueStore::endTransaction() {
    // With no writes there is nothing to fail, so a Save alone still goes on to flush.
    if (!transactionOpen_) return true;
    transactionOpen_ = false;
    if (batchFailure_.empty()) batchFailure_ = commit();
    if (batchFailure_.empty()) return true;
    rollback();
    restoreBefore();
    std::string keys;
    // Uses the remembered keys because each appears once however often it was written; restoring
    // moved out only their values.
    for (const Before& kept : before_) keys += (keys.empty() ? "\"" : ", \"") + kept.key + "\"";
    diagnostics_.log.error("Could not save " + keys + " (" + batchFailure_ +
                           "): the game goes on with the values last saved");
    batchFailure_.clear();
    return false;
}

void KeyValueStore::save(bool written) {
    bool saved = false;
    if (written) {
        // A failed flush is only reported: the writes are already committed, so memory keeps them.
        const std::string failure = flush();
        saved = failure.empty();
        if (!saved) diagnostics_.log.error("Could not save the store to disk (" + failure + ")");
    }
    if (diagnostics_.events != nullptr) diagnostics_.events->storeSaved(saved);
}

void KeyValueStore::restoreBefore() {
    for (Before& kept : before_) {
        // Clearing both maps first leaves the key only where it was before, or nowhere if the
        // batch created it.
        values_.erase(kept.key);
        unreadable_.erase(kept.key);
        if (kept.value) values_[kept.key] = std::move(*kept.value);
        if (kept.unreadable) unreadable_[kept.key] = std::move(*kept.unreadable);
    }
}

std::vector<StoreEntry> KeyValueStore::entries() const {
    std::vector<StoreEntry> sorted;
    sorted.reserve(values_.size());
    // The map iterates in key order, so the list needs no sorting.
    for (const auto& [key, value] : values_) sorted.push_back({key, value});
    return sorted;
}

std::vector<UnreadableEntry> KeyValueStore::unreadableEntries() const {
    std::vector<UnreadableEntry> sorted;
    sorted.reserve(unreadable_.size());
    for (const auto& [key, value] : unreadable_) sorted.push_back({key, value});
    return sorted;
}

}  // namespace engine
