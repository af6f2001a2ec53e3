#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view toString(LogLevel level);

struct LogMessage {
    LogLevel level;
    std::string text;
};

// The engine log. Everything the game reports goes here; listeners (standard error,
// the event trace, a test's capture) each see every message.
class Log {
public:
    using Listener = std::function<void(const LogMessage&)>;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Returns a token for removeListener.
    int addListener(Listener listener);
    void removeListener(int token);

private:
    struct Entry {
        int token;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextToken_ = 1;
};

}  // namespace engine
