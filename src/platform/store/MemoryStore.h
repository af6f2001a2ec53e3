#pragma once

#include "platform/store/KeyValueStore.h"

namespace engine {

// The store without a file, for tests: the same reads, writes and reports, kept in memory.
class MemoryStore : public KeyValueStore {
public:
    explicit MemoryStore(Diagnostics& diagnostics) : KeyValueStore(diagnostics) {}

protected:
    void persist(const std::string& /*key*/, const StoreValue& /*value*/) override {}
    void flush() override {}
};

}  // namespace engine
