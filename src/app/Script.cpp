/*
 * Turns script text into a list of checked commands and stops at the first bad line. load reads
 * the whole file and hands it to parse, which cuts each line into a time, a verb and the rest,
 * then gives the rest to a LineReader for that verb. The reader takes words off the front and
 * fills the arguments in the order in which ScriptPlayer later indexes them. A verb's check here
 * and its use there must therefore change together, along with usageOf and verbNamed.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/CommandLine.h"
#include "platform/device/DateTime.h"
#include "platform/input/KeyCode.h"

namespace app {

namespace {

bool isSpace(char c) {
    // Counting '\r' as space lets scripts with Windows line endings read the same: the '\r' left
    // before each '\n' is trimmed away.
    return c == ' ' || c == '\t' || c == '\r';
}

// The line up to a "#" that starts a word; a "#" inside a word (a typed text "a#1") stays.
std::string_view withoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isSpace(line[i - 1]))) return line.substr(0, i);
    return line;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Takes the next word off the front of text.
std::string_view nextWord(std::string_view& text) {
    // Trimming before and after means that text starts at the following word or is empty, so
    // callers can loop until it is empty. " 5 click A" gives "5" and leaves "click A". With no
    // words left, the result is empty.
    text = trim(text);
    std::size_t end = 0;
    while (end < text.size() && !isSpace(text[end])) ++end;
    std::string_view word = text.substr(0, end);
    text = trim(text.substr(end));
    return word;
}

std::optional<double> parseDouble(std::string_view text) {
    double value = 0;
    // from_chars ignores the locale, so the decimal sign is a point on every machine. It stops at
    // the first character that does not fit, so rest must reach the end: "1.5s" is refused with
    // rest at "s". It takes no leading plus sign either.
    auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || rest != text.data() + text.size()) return {};
    // from_chars also accepts "inf" and "nan", which would upset the time comparisons and the
    // casts to float.
    if (!std::isfinite(value)) return {};
    return value;
}

// What is wrong with a word that must be a number the game holds as a float; empty if none.
std::string floatProblem(const std::string& word) {
    const auto value = parseDouble(word);
    if (!value) return "\"" + word + "\" is not a number";
    // Compared as a double, before narrowing, because casting a value beyond the float range is
    // undefined. 1e39 is a valid double but is refused here, as a float ends near 3.4e38.
    if (std::fabs(*value) > std::numeric_limits<float>::max())
        return "\"" + word + "\" is too large";
    return {};
}

const char* usageOf(ScriptVerb verb) {
    switch (verb) {
        case ScriptVerb::Click:
            return "click NAME-OR-PATH | click Type.command";
        case ScriptVerb::Type:
            return "type TARGET TEXT";
        case ScriptVerb::Call:
            return "call [PATH:]Type.command [ARG]";
        case ScriptVerb::Key:
            return "key down|up KEY";
        case ScriptVerb::Axis:
            return "axis NAME VALUE";
        case ScriptVerb::Pointer:
            return "pointer down|up|move X Y";
        case ScriptVerb::Device:
            return "device memory N | device network on|off | device clock ISO-8601";
        case ScriptVerb::Pause:
            return "pause on|off";
        case ScriptVerb::Place:
            return "place PATH X Y Z [YAW]";
        case ScriptVerb::Print:
            return "print EXPR";
        case ScriptVerb::Quit:
            return "quit";
    }
    return "";
}

// Names match exactly and with case, so "Click" is an unknown command.
std::optional<ScriptVerb> verbNamed(std::string_view name) {
    static const std::pair<std::string_view, ScriptVerb> verbs[] = {
        {"click", ScriptVerb::Click},   {"type", ScriptVerb::Type},
        {"call", ScriptVerb::Call},     {"key", ScriptVerb::Key},
        {"axis", ScriptVerb::Axis},     {"pointer", ScriptVerb::Pointer},
        {"device", ScriptVerb::Device}, {"pause", ScriptVerb::Pause},
        {"place", ScriptVerb::Place},   {"print", ScriptVerb::Print},
        {"quit", ScriptVerb::Quit},
    };
    for (const auto& [verbName, verb] : verbs)
        if (verbName == name) return verb;
    return {};
}

// Checks one line's arguments against its verb.
class LineReader {
public:
    // rest is what follows the verb, already trimmed. Reading uses it up, so a reader serves for
    // one line and one call of read.
    LineReader(ScriptVerb verb, std::string_view rest) : verb_(verb), rest_(rest) {}

    // Returns what is wrong, or an empty text.
    std::string read(std::vector<std::string>& arguments) {
        switch (verb_) {
            case ScriptVerb::Click:
                return words(arguments, 1);
            case ScriptVerb::Type:
                // The text may be empty: "type Name" alone still stores a second, empty argument,
                // so that ScriptPlayer can read arguments[1] for this verb without a size check.
                return wordThenText(arguments, false);
            case ScriptVerb::Call:
                // Here a missing argument is left out, not stored as empty, because ScriptPlayer
                // tells from the size whether one was given.
                return wordThenText(arguments, true);
            case ScriptVerb::Key:
                return key(arguments);
            case ScriptVerb::Axis:
                return numbersAfter(arguments, 1, 1);
            case ScriptVerb::Pointer:
                return pointer(arguments);
            case ScriptVerb::Device:
                return device(arguments);
            case ScriptVerb::Pause:
                return choice(arguments, {"on", "off"});
            case ScriptVerb::Place:
                return place(arguments);
            case ScriptVerb::Print:
                if (rest_.empty()) return "print needs an expression";
                // The expression stays in one piece with its inner spaces, as "store KEY" needs.
                arguments.emplace_back(rest_);
                return {};
            case ScriptVerb::Quit:
                return words(arguments, 0);
        }
        return "unknown command";
    }

private:
    // Takes all the words before counting, so surplus words are an error and not silently dropped.
    // The count is that of the whole list, which must start empty.
    std::string words(std::vector<std::string>& arguments, std::size_t count) {
        while (!rest_.empty()) arguments.emplace_back(nextWord(rest_));
        if (arguments.size() != count) return wrongCount();
        return {};
    }
    std::string wrongCount() const {
        return std::string("wrong number of arguments; write ") + usageOf(verb_);
    }
    std::string wordThenText(std::vector<std::string>& arguments, bool textOptional) {
        std::string_view target = nextWord(rest_);
        if (target.empty()) return wrongCount();
        arguments.emplace_back(target);
        if (!rest_.empty() || !textOptional) arguments.emplace_back(rest_);
        // Only the dot is checked. Whether the type and the command exist is found out when the
        // line runs.
        if (verb_ == ScriptVerb::Call && target.find('.') == std::string_view::npos)
            return "call needs Type.command, not \"" + std::string(target) + "\"";
        return {};
    }
    std::string choice(std::vector<std::string>& arguments,
                       std::initializer_list<std::string_view> allowed) {
        if (std::string wrong = words(arguments, 1); !wrong.empty()) return wrong;
        for (std::string_view option : allowed)
            if (arguments[0] == option) return {};
        return "\"" + arguments[0] + "\" is not allowed here; write " + usageOf(verb_);
    }
    std::string key(std::vector<std::string>& arguments) {
        // The count comes first, since the lines below index both arguments.
        if (std::string wrong = words(arguments, 2); !wrong.empty()) return wrong;
        if (arguments[0] != "down" && arguments[0] != "up")
            return "write " + std::string(usageOf(verb_));
        // ScriptPlayer dereferences the result of the same parse without a test, so an unknown key
        // must not get past this point.
        if (!engine::parseKeyCode(arguments[1]))
            return "unknown key \"" + arguments[1] +
                   "\" (keys are named like W, Space, LeftShift, UpArrow, F1)";
        return {};
    }
    // The first `names` words are free, the following `numbers` words must be numbers that
    // fit a float.
    std::string numbersAfter(std::vector<std::string>& arguments, std::size_t names,
                             std::size_t numbers) {
        if (std::string wrong = words(arguments, names + numbers); !wrong.empty()) return wrong;
        return floatsFrom(arguments, names);
    }
    // Checks from first to the end of the list. The words before it are free text: for "axis
    // Horizontal 0.5" first is 1, and only "0.5" is looked at.
    static std::string floatsFrom(const std::vector<std::string>& arguments, std::size_t first) {
        for (std::size_t i = first; i < arguments.size(); ++i)
            if (std::string wrong = floatProblem(arguments[i]); !wrong.empty()) return wrong;
        return {};
    }
    std::string pointer(std::vector<std::string>& arguments) {
        if (std::string wrong = numbersAfter(arguments, 1, 2); !wrong.empty()) return wrong;
        if (arguments[0] != "down" && arguments[0] != "up" && arguments[0] != "move")
            return "write " + std::string(usageOf(verb_));
        return {};
    }
    // A world position and a yaw in degrees.
    std::string place(std::vector<std::string>& arguments) {
        while (!rest_.empty()) arguments.emplace_back(nextWord(rest_));
        // The path and three coordinates make 4, and the optional yaw makes 5.
        if (arguments.size() != 4 && arguments.size() != 5) return wrongCount();
        return floatsFrom(arguments, 1);
    }
    std::string device(std::vector<std::string>& arguments) {
        if (std::string wrong = words(arguments, 2); !wrong.empty()) return wrong;
        const std::string& setting = arguments[0];
        const std::string& value = arguments[1];
        if (setting == "memory") {
            const auto megabytes = parseDouble(value);
            // The limit of 1e9 keeps the value inside an int, to which ScriptPlayer casts it, and
            // the floor test makes that cast exact: 512 passes, 512.5 does not. The empty case is
            // tested first because the others dereference it.
            if (!megabytes || *megabytes <= 0 || *megabytes != std::floor(*megabytes) ||
                *megabytes > 1e9)
                return "device memory needs a whole number of megabytes above 0, not \"" + value +
                       "\"";
            return {};
        }
        if (setting == "network") {
            if (value != "on" && value != "off") return "device network needs on or off";
            return {};
        }
        if (setting == "clock") {
            // The value is a single word, so date and time must be joined by "T"; with a space
            // between them the line already fails on its word count. ScriptPlayer parses the same
            // text again and relies on success.
            if (!engine::DateTime::parseIso8601(value))
                return "device clock needs an ISO-8601 time such as 2026-12-23T05:04:09, not \"" +
                       value + "\"";
            return {};
        }
        return "write " + std::string(usageOf(verb_));
    }

    ScriptVerb verb_;
    // A view into the script text, which must outlive the reader.
    std::string_view rest_;
};

}  // namespace

double ScriptCommand::number(std::size_t index) const {
    // A missing index throws std::out_of_range, whereas a word that is no number gives 0. Use it
    // only for arguments that LineReader has checked as numbers.
    return parseDouble(arguments.at(index)).value_or(0.0);
}

std::vector<ScriptCommand> Script::load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw UsageError("cannot read the script \"" + path.string() +
                         "\": check that the file exists and is readable");
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), path.string());
}

// Works through the text by shrinking a view of it. A final line without '\n' counts like the
// others, and an empty text gives an empty list.
std::vector<ScriptCommand> Script::parse(std::string_view text, const std::string& fileName) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    double previousTime = 0;
    std::string_view timeTextBefore;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view rawLine = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so that the number matches what an
        // editor shows.
        ++lineNumber;

        std::string_view rest = trim(withoutComment(rawLine));
        if (rest.empty()) continue;
        // Quotes the raw line, comment included, so the user can find it as written. It returns
        // the error and leaves the throw to the caller.
        const auto problem = [&](const std::string& what) {
            return UsageError(fileName + ":" + std::to_string(lineNumber) + ": " + what + " in \"" +
                              std::string(trim(rawLine)) +
                              "\"; each line is \"<seconds> <command> [args]\"");
        };

        ScriptCommand command;
        command.line = lineNumber;
        command.source = std::string(trim(rawLine));
        const std::string_view timeText = nextWord(rest);
        const auto time = parseDouble(timeText);
        if (!time || *time < 0)
            throw problem("\"" + std::string(timeText) +
                          "\" is not a time in seconds of at least 0");
        // Equal times are allowed and keep their order in the file. Going back is refused because
        // ScriptPlayer stops at the first command that is not yet due: a line at 1 after one at 2
        // would wait until 2.
        if (*time < previousTime)
            throw problem("the time goes back (the line before says " +
                          std::string(timeTextBefore) + ")");
        command.time = previousTime = *time;
        // Kept as written for the message above, so that "2.50" is not quoted back in another
        // form. The view stays valid because the text behind it outlasts the loop.
        timeTextBefore = timeText;

        const std::string_view verbName = nextWord(rest);
        const auto verb = verbNamed(verbName);
        // The verb is empty when a line holds only a time, such as "2.5".
        if (!verb)
            throw problem(verbName.empty() ? std::string("a command is missing")
                                           : "unknown command \"" + std::string(verbName) + "\"");
        command.verb = *verb;
        if (std::string wrong = LineReader(*verb, rest).read(command.arguments); !wrong.empty())
            throw problem(wrong);
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace app
