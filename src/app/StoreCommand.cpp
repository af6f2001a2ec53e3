/*
 * Opens the saved store for reading, merges its readable and unreadable entries into one list of
 * text rows sorted by key, then prints either the whole list or the text of one key. Results go to
 * out and problems to err, so output can be piped on without messages mixed in. A dump is escaped
 * to keep each row on one line, while a single value is printed raw.
 */
#include "app/StoreCommand.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/core/Diagnostics.h"
#include "platform/store/DefaultStorePath.h"
#include "platform/store/SqliteStore.h"

namespace app {

namespace {

struct Row {
    std::string key;
    std::string type;
    std::string text;
};

// The value as stored: numbers in their shortest exact form, strings as they are.
std::string plainText(const engine::StoreValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    // 32 characters hold the longest result of either kind: an int32 needs at most 11 and a float
    // in shortest form about 15, so the conversion cannot run out of room.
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

// The backslash is escaped too, so that the result can be turned back without doubt: a real tab
// becomes \t, while a backslash followed by the letter t becomes \\t.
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
    const std::string path = options.storePath
                                 ? *options.storePath
                                 : engine::defaultStorePath(engine::StoreFolders::Leave);
    engine::Diagnostics diagnostics;
    bool failed = false;
    // Attached before the store is opened, because problems met while opening come through this
    // log. Each message is printed, but only one at level Error sets failed; once set, it stays
    // set.
    diagnostics.log.addListener([&](const engine::LogMessage& message) {
        err << "citygame: " << engine::toString(message.level) << ": " << message.text << '\n';
        failed |= message.level == engine::LogLevel::Error;
    });
    const engine::SqliteStore store(diagnostics, path, engine::SqliteStore::Access::Read);
    if (failed) return kExitFailure;

    // Rows the game cannot read are listed as the file has them, in key order with the rest.
    std::vector<Row> rows;
    for (const engine::StoreEntry& entry : store.entries())
        rows.push_back({entry.key, std::string(engine::toString(engine::typeOf(entry.value))),
                        plainText(entry.value)});
    for (const engine::UnreadableEntry& entry : store.unreadableEntries())
        rows.push_back({entry.key, entry.value.type, entry.value.text});
    // Keys compare byte by byte, so "B" sorts before "a".
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });

    if (options.mode == Mode::StoreDump) {
        for (const Row& row : rows)
            out << dumpText(row.key) << '\t' << dumpText(row.type) << '\t' << dumpText(row.text)
                << '\n';
        return kExitDone;
    }
    // The text goes out unescaped, so a value holding a newline spans several lines here, unlike
    // in a dump.
    for (const Row& row : rows) {
        if (row.key != options.storeKey) continue;
        out << row.text << '\n';
        return kExitDone;
    }
    err << "citygame: the saved store " << path << " has no key \"" << options.storeKey
        << "\" (citygame store dump lists the keys)\n";
    return kExitFailure;
}

}  // namespace app
