#pragma once

#include "platform/store/KeyValueStore.h"

namespace engine {

// The store without a file, for tests: the same reads, writes and reports, kept in memory.
class MemoryStore : public KeyValueStore {
public:
    explicit MemoryStore(Diagnostics& diagnostics) : KeyValueStore(diagnostics) {}

protected:
    std::string begin() override { return {}; }
    std::string persist(const std::string& /*key*/, const StoreValue& /*value*/) override {
        return {};
    }
    std::string copyRow(const std::string& /*key*/, const std::string& /*twin*/) override {
        return {};
    }
    std::string commit() override { return {}; }
    void rollback() override {}
    std::string flush() override { return {}; }
    bool saving() const override { return true; }
};

}  // namespace engine
