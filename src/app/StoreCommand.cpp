#include "app/StoreCommand.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/core/Diagnostics.h"
#include "platform/store/DefaultStorePath.h"
#include "platform/store/SqliteStore.h"

namespace app {

namespace {

// The value as stored: numbers in their shortest exact form, strings as they are.
std::string plainText(const engine::StoreValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    char digits[32];
    std::to_chars_result written;
    if (const auto* number = std::get_if<float>(&value)) {
        written = std::to_chars(digits, digits + sizeof digits, *number);
    } else {
        written = std::to_chars(digits, digits + sizeof digits, std::get<std::int32_t>(value));
    }
    return std::string(digits, written.ptr);
}

}  // namespace

std::string StoreCommand::dumpText(const std::string& value) {
    std::string escaped;
    for (char c : value) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\n':
                escaped += "\\n";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

int StoreCommand::run(const Options& options, std::ostream& out, std::ostream& err) {
    const std::string path = options.storePath ? *options.storePath : engine::defaultStorePath();
    std::vector<engine::StoreEntry> entries;
    std::error_code missing;
    if (std::filesystem::exists(path, missing)) {
        engine::Diagnostics diagnostics;
        bool failed = false;
        diagnostics.log.addListener([&](const engine::LogMessage& message) {
            err << "citygame: " << engine::toString(message.level) << ": " << message.text << '\n';
            failed |= message.level == engine::LogLevel::Error;
        });
        engine::SqliteStore store(diagnostics, path);
        if (failed) return kExitFailure;
        entries = store.entries();
    }

    if (options.mode == Mode::StoreDump) {
        for (const engine::StoreEntry& entry : entries)
            out << dumpText(entry.key) << '\t' << engine::toString(engine::typeOf(entry.value))
                << '\t' << dumpText(plainText(entry.value)) << '\n';
        return kExitDone;
    }
    for (const engine::StoreEntry& entry : entries) {
        if (entry.key != options.storeKey) continue;
        out << plainText(entry.value) << '\n';
        return kExitDone;
    }
    err << "citygame: the saved store " << path << " has no key \"" << options.storeKey
        << "\" (citygame store dump lists the keys)\n";
    return kExitFailure;
}

}  // namespace app
