/*
 * Carries out the typed reads and writes behind the saved-key table. Each entry passes its own key
 * and default to the store, so callers supply only the store, a value and, for numbered keys, the
 * number. Coin changes build on the same entry as plain balance reads, which keeps both on one
 * key.
 */
#include "frontend/SavedKeys.h"

#include <algorithm>
#include <limits>

#include "platform/store/KeyValueStore.h"

std::int32_t SavedKeys::Int::read(engine::KeyValueStore& store) const {
    return store.GetInt(std::string(key), absent);
}

void SavedKeys::Int::write(engine::KeyValueStore& store, std::int32_t value) const {
    store.SetInt(std::string(key), value);
}

// Tells an absent key from one that holds the default, which a read alone cannot do.
bool SavedKeys::Int::exists(engine::KeyValueStore& store) const {
    return store.HasKey(std::string(key));
}

float SavedKeys::Float::read(engine::KeyValueStore& store) const {
    return store.GetFloat(std::string(key), absent);
}

void SavedKeys::Float::write(engine::KeyValueStore& store, float value) const {
    store.SetFloat(std::string(key), value);
}

bool SavedKeys::Float::exists(engine::KeyValueStore& store) const {
    return store.HasKey(std::string(key));
}

std::string SavedKeys::Text::read(engine::KeyValueStore& store) const {
    return store.GetString(std::string(key), std::string(absent));
}

void SavedKeys::Text::write(engine::KeyValueStore& store, const std::string& value) const {
    store.SetString(std::string(key), value);
}

bool SavedKeys::Text::exists(engine::KeyValueStore& store) const {
    return store.HasKey(std::string(key));
}

// The number is neither padded nor range-checked: 12 gives "12" after the prefix, and a negative
// number keeps its sign.
std::string SavedKeys::NumberedInt::key(int number) const {
    return std::string(prefix) + std::to_string(number);
}

std::int32_t SavedKeys::NumberedInt::read(engine::KeyValueStore& store, int number) const {
    return store.GetInt(key(number), absent);
}

void SavedKeys::NumberedInt::write(engine::KeyValueStore& store, int number,
                                   std::int32_t value) const {
    store.SetInt(key(number), value);
}

// With a balance of 2147483640, a change of 100 sums to 2147483740 and is stored as 2147483647. A
// change of -50 on a balance of 20 stores -30, as debt is allowed.
std::int32_t SavedKeys::changeCoins(engine::KeyValueStore& store, std::int64_t change) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Any change wider than the whole int32 span saturates anyway; narrowing it first keeps the
    // sum below inside int64 for every input.
    constexpr std::int64_t span = std::int64_t{Limits::max()} - Limits::min();
    const std::int64_t bounded = std::clamp(change, -span, span);
    // The balance is widened before the addition, so the sum is exact and can be clamped
    // afterwards.
    const std::int64_t sum = std::int64_t{totalCash.read(store)} + bounded;
    const auto balance =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
    totalCash.write(store, balance);
    return balance;
}
