#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace testing_support {

// Keeps every message written to a log while it lives.
class CapturedLog {
public:
    explicit CapturedLog(engine::Log& log);
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const std::vector<engine::LogMessage>& messages() const { return messages_; }
    // Messages of that level whose text contains the fragment.
    int count(engine::LogLevel level, std::string_view fragment = {}) const;
    bool contains(std::string_view fragment) const;
    void clear() { messages_.clear(); }

private:
    engine::Log& log_;
    int token_;
    std::vector<engine::LogMessage> messages_;
};

}  // namespace testing_support
