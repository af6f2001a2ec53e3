/*
 * Turns the argument list into a checked Options value. Parser walks the list once, sending
 * anything that starts with "--" to a table of handlers and the rest to the small grammar of the
 * store command. Each handler checks and converts its own value; rules that span several options
 * wait until the whole list has been read, so the order of options does not matter to them. The
 * first mistake ends the parse through fail(), which throws UsageError.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace app {

namespace {

constexpr const char* kSeeHelp = " (see citygame --help)";

// Being noreturn, it lets callers go on after a failed check as if the value were good, with no
// return of their own.
[[noreturn]] void fail(const std::string& message) {
    throw UsageError(message + kSeeHelp);
}

template <class Number>
Number parseNumber(const std::string& option, const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12x" stops at the x and is refused, as are a leading
    // space, a plus sign and a value too large for the type. For an unsigned type "-1" fails too.
    if (text.empty() || error != std::errc{} || rest != end)
        fail(option + " needs a number, not \"" + text + "\"");
    return value;
}

double parseSeconds(const std::string& option, const std::string& text) {
    const double value = parseNumber<double>(option, text);
    // from_chars reads "inf" and "nan" as valid doubles, so they have to be turned away here.
    if (!std::isfinite(value) || value < 0)
        fail(option + " needs a finite number of seconds of at least 0, not \"" + text + "\"");
    return value;
}

// Shorter frames than this no longer add up in the game's float time; longer ones skip whole
// physics steps at a time.
double parseFrameTime(const std::string& text) {
    const double value = parseNumber<double>("--dt", text);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(value >= kShortestFrameTime && value <= kLongestFrameTime))
        fail("--dt needs a frame time from " + std::string(kShortestFrameTimeText) + " to " +
             std::string(kLongestFrameTimeText) + " seconds, not \"" + text + "\"");
    return value;
}

// Reads the options of a game run or a store command, one by one.
class Parser {
public:
    // The arguments are held by reference and must outlive the parser.
    explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    Options run() {
        // The position is a member because option() and positional() move it on when they take the
        // following argument as a value; the loop then steps past that value.
        for (position_ = 0; position_ < arguments_.size(); ++position_) {
            const std::string& argument = arguments_[position_];
            // An argument with a single dash is not an option here: it goes to positional(), which
            // refuses it.
            if (argument.starts_with("--")) {
                option(argument);
            } else {
                positional(argument);
            }
        }
        checkCombinations();
        return options_;
    }

private:
    using Handler = std::function<void(const std::string& value)>;

    void option(const std::string& argument) {
        std::string name = argument;
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits, so "--script=a=b" gives the value "a=b". "--scene="
        // gives an empty value rather than none, and nonEmpty() then refuses it.
        if (const auto equals = argument.find('='); equals != std::string::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        if (auto flag = flags().find(name); flag != flags().end()) {
            // Even an empty value after the equals sign counts, so "--offline=" is refused.
            if (inlineValue) fail(name + " takes no value");
            flag->second();
            return;
        }
        auto valued = valuedOptions().find(name);
        if (valued == valuedOptions().end()) fail("unknown option \"" + name + "\"");
        // The next argument is taken as it stands, even when it begins with dashes. This is how
        // "--trace -" gets its value.
        if (!inlineValue) {
            if (position_ + 1 >= arguments_.size()) fail(name + " needs a value");
            inlineValue = arguments_[++position_];
        }
        valued->second(*inlineValue);
    }

    void positional(const std::string& argument) {
        // The store command is read in two steps: "store" sets storeSeen_, and the next positional
        // word must choose the mode. Once the mode is no longer Game, any further word falls
        // through to the last fail(), so "store dump extra" is an error.
        if (argument == "store" && options_.mode == Mode::Game && !storeSeen_) {
            storeSeen_ = true;
            return;
        }
        if (storeSeen_ && options_.mode == Mode::Game) {
            if (argument == "dump") {
                options_.mode = Mode::StoreDump;
                return;
            }
            if (argument == "get") {
                options_.mode = Mode::StoreGet;
                if (position_ + 1 >= arguments_.size()) fail("store get needs a KEY");
                // The key is consumed at once, so a key such as "dump" or "--help" is not read as
                // a word or option of its own.
                options_.storeKey = arguments_[++position_];
                return;
            }
            fail("store needs dump or get KEY, not \"" + argument + "\"");
        }
        fail("unexpected argument \"" + argument + "\"");
    }

    void checkCombinations() {
        // The mode is still Game when nothing followed "store"; without this check a bare "store"
        // would start the game.
        if (storeSeen_ && options_.mode == Mode::Game) fail("store needs dump or get KEY");
        if (options_.seconds && options_.frames)
            fail("give either --seconds or --frames, not both");
        // This waits until the end because --dt may come after --seconds. The division stays in
        // double, so a huge quotient is compared before anything converts it to an integer. For
        // example, 1e12 seconds at 0.0001 make 1e16 frames, ten times the limit.
        if (options_.seconds &&
            *options_.seconds / options_.frameTime > static_cast<double>(kMostFrames))
            fail("--seconds at this --dt makes more than " + std::to_string(kMostFrames) +
                 " frames: run for fewer seconds or with longer frames");
        const bool storeCommand =
            options_.mode == Mode::StoreDump || options_.mode == Mode::StoreGet;
        // The flag remembers any game option wherever it stood, so "--headless store dump" and
        // "store dump --headless" both fail.
        if (storeCommand && gameOptionGiven_)
            fail("store " + std::string(options_.mode == Mode::StoreDump ? "dump" : "get") +
                 " takes only --store PATH");
    }

    // The table is filled on first use and then kept, so iterators from separate calls can be
    // compared. Its handlers capture this, so a copied parser would carry handlers that write to
    // the original.
    const std::map<std::string, std::function<void()>>& flags() {
        if (flags_.empty()) {
            flags_ = {
                {"--help", [this] { options_.mode = Mode::Help; }},
                {"--version", [this] { options_.mode = Mode::Version; }},
                {"--headless", [this] { gameOption([&] { options_.headless = true; }); }},
                {"--offline", [this] { gameOption([&] { options_.offline = true; }); }},
                {"--autoplay", [this] { gameOption([&] { options_.autoplay = true; }); }},
            };
        }
        return flags_;
    }

    // Options that take a value. An option given twice keeps the later value, as each handler
    // assigns anew. Entries wrapped in game() are refused with a store command; --store is left
    // bare because both kinds of run take it.
    const std::map<std::string, Handler>& valuedOptions() {
        if (valued_.empty()) {
            valued_ = {
                {"--store",
                 [this](const std::string& v) { options_.storePath = nonEmpty("--store", v); }},
                {"--scene",
                 game([this](const std::string& v) { options_.scene = nonEmpty("--scene", v); })},
                {"--level", game([this](const std::string& v) { options_.level = level(v); })},
                {"--script", game([this](const std::string& v) {
                     options_.scriptPath = nonEmpty("--script", v);
                 })},
                {"--seconds", game([this](const std::string& v) {
                     options_.seconds = parseSeconds("--seconds", v);
                 })},
                {"--frames", game([this](const std::string& v) { options_.frames = frames(v); })},
                {"--dt",
                 game([this](const std::string& v) { options_.frameTime = parseFrameTime(v); })},
                {"--memory-mb",
                 game([this](const std::string& v) { options_.memoryMB = memory(v); })},
                {"--clock", game([this](const std::string& v) { options_.clock = clock(v); })},
                {"--trace", game([this](const std::string& v) {
                     options_.tracePath = nonEmpty("--trace", v);
                 })},
                {"--screenshot", game([this](const std::string& v) {
                     options_.screenshotPath = nonEmpty("--screenshot", v);
                 })},
                {"--seed", game([this](const std::string& v) {
                     options_.seed = parseNumber<std::uint32_t>("--seed", v);
                 })},
                {"--content", game([this](const std::string& v) {
                     options_.contentDirectory = nonEmpty("--content", v);
                 })},
            };
        }
        return valued_;
    }

    // Options that only a game run takes.
    Handler game(Handler handler) {
        // The handler is captured by value because the returned function lives on in the table
        // after this call's parameter is gone. The inner lambda may capture by reference, as
        // gameOption() runs it at once.
        return [this, handler](const std::string& value) { gameOption([&] { handler(value); }); };
    }
    template <class Set>
    void gameOption(Set set) {
        gameOptionGiven_ = true;
        set();
    }

    static std::string nonEmpty(const std::string& option, const std::string& value) {
        if (value.empty()) fail(option + " needs a value that is not empty");
        return value;
    }
    static int level(const std::string& text) {
        const int value = parseNumber<int>("--level", text);
        // With five levels, 4 is the last index taken and 5 is refused with "from 0 to 4, not 5".
        if (value < 0 || value >= kLevelCount)
            fail("--level needs a level index from 0 to " + std::to_string(kLevelCount - 1) +
                 ", not " + text);
        return value;
    }
    static std::int64_t frames(const std::string& text) {
        const auto value = parseNumber<std::int64_t>("--frames", text);
        // Zero frames are accepted, whereas memory() below refuses zero megabytes.
        if (value < 0) fail("--frames needs a number of frames of at least 0, not " + text);
        return value;
    }
    static int memory(const std::string& text) {
        const int value = parseNumber<int>("--memory-mb", text);
        if (value <= 0) fail("--memory-mb needs a number of megabytes above 0, not " + text);
        return value;
    }
    static engine::DateTime clock(const std::string& text) {
        auto moment = engine::DateTime::parseIso8601(text);
        if (!moment)
            fail("--clock needs an ISO-8601 date and time such as 2026-12-23T05:04:09, not \"" +
                 text + "\"");
        return *moment;
    }

    const std::vector<std::string>& arguments_;
    // Index of the argument being read, or of the last one taken as a value.
    std::size_t position_ = 0;
    Options options_;
    // Set once "store" was read; together with the mode Game it means that dump or get is still
    // due.
    bool storeSeen_ = false;
    bool gameOptionGiven_ = false;
    std::map<std::string, std::function<void()>> flags_;
    std::map<std::string, Handler> valued_;
};

}  // namespace

// Each call needs a new parser, since run() does not clear what an earlier run gathered.
Options parseCommandLine(const std::vector<std::string>& arguments) {
    return Parser(arguments).run();
}

}  // namespace app
