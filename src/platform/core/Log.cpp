/*
 * Passes each message to the listeners at once, in the order they were added, and hands out the
 * tokens that remove them.
 */
#include "platform/core/Log.h"

#include <algorithm>

namespace engine {

std::string_view toString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    const LogMessage message{level, std::string(text)};
    // A listener may add or remove listeners; walk a copy.
    const auto listeners = listeners_;
    // A listener removed during this pass still gets the current message, and one added waits for
    // the next.
    for (const auto& entry : listeners) entry.listener(message);
}

int Log::addListener(Listener listener) {
    listeners_.push_back({nextToken_, std::move(listener)});
    return nextToken_++;
}

void Log::removeListener(int token) {
    std::erase_if(listeners_, [token](const Entry& entry) { return entry.token == token; });
}

}  // namespace engine
