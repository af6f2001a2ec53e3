/*
 * Collects a log's messages through a listener and answers questions about them by searching their
 * text. The listener holds a pointer to this object, so the destructor must remove it, and the log
 * has to outlive the capture.
 */
#include "support/CapturedLog.h"

#include <algorithm>

namespace testing_support {

CapturedLog::CapturedLog(engine::Log& log)
    : log_(log),
      token_(log.addListener([this](const engine::LogMessage& m) { messages_.push_back(m); })) {}

CapturedLog::~CapturedLog() {
    log_.removeListener(token_);
}

// An empty fragment is found in any text, so the default counts every message of the level.
int CapturedLog::count(engine::LogLevel level, std::string_view fragment) const {
    return static_cast<int>(std::count_if(messages_.begin(), messages_.end(), [&](const auto& m) {
        return m.level == level && m.text.find(fragment) != std::string::npos;
    }));
}

bool CapturedLog::contains(std::string_view fragment) const {
    return std::any_of(messages_.begin(), messages_.end(),
                       [&](const auto& m) { return m.text.find(fragment) != std::string::npos; });
}

}  // namespace testing_support
