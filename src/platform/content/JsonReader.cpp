/*
 * Parses JSON text into a JsonNode tree in which each value knows its line. The nlohmann parser
 * pulls characters through CountingIterator, which updates a LineCount, and sends events to
 * TreeBuilder, which reads that count as it adds nodes. Errors leave as a ContentError with file
 * and line, thrown from inside the events, so the parser's own error result is never needed.
 */
#include "platform/content/JsonReader.h"

#include <cstddef>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/ContentError.h"

namespace engine {
namespace {

// The parser reads one character past a number before it reports it, so the line of a value
// is the line of the last character that was not white space.
struct LineCount {
    int line = 1;
    int tokenLine = 1;
};

// Copies share one LineCount, so it does not matter which copy the parser advances. The text must
// be walked just once, since a second pass would count its lines again.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, LineCount* count) : at_(at), count_(count) {}

    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        if (*at_ == '\n')
            ++count_->line;
        else if (*at_ != ' ' && *at_ != '\t' && *at_ != '\r')
            count_->tokenLine = count_->line;
        ++at_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const CountingIterator& other) const { return at_ != other.at_; }

private:
    const char* at_;
    LineCount* count_;
};

// Keeps the containers being filled in open_, innermost last; an empty stack means the next value
// is the root. Each event returns true to go on, and failures throw instead of returning false.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    TreeBuilder(const std::string& fileName, const LineCount& count)
        : fileName_(fileName), count_(count) {}

    JsonNode& result() { return root_; }

    bool null() override {
        add(JsonNode::Kind::Null);
        return true;
    }
    bool boolean(bool value) override {
        add(JsonNode::Kind::Bool).boolean = value;
        return true;
    }
    bool number_integer(number_integer_t value) override {
        JsonNode& node = add(JsonNode::Kind::Number);
        node.number = static_cast<double>(value);
        node.integer = value;
        return true;
    }
    bool number_unsigned(number_unsigned_t value) override {
        JsonNode& node = add(JsonNode::Kind::Number);
        node.number = static_cast<double>(value);
        // Non-negative integers arrive here, negative ones in number_integer. Above INT64_MAX the
        // integer stays unset and only the double remains, so 9223372036854775808 has a number but
        // no integer.
        if (value <= static_cast<number_unsigned_t>(INT64_MAX))
            node.integer = static_cast<std::int64_t>(value);
        return true;
    }
    bool number_float(number_float_t value, const string_t&) override {
        add(JsonNode::Kind::Number).number = value;
        return true;
    }
    bool string(string_t& value) override {
        add(JsonNode::Kind::String).text = std::move(value);
        return true;
    }
    bool binary(binary_t&) override { fail("binary values are not JSON text"); }
    bool start_object(std::size_t) override { return open(JsonNode::Kind::Object); }
    bool key(string_t& name) override {
        // A key can only come while an object is innermost, so open_.back() is that object. The
        // line reported for the first use is the one its value starts on.
        for (const auto& [existing, value] : open_.back()->members)
            if (existing == name)
                fail("key \"" + name + "\" given twice (first on line " +
                     std::to_string(value.line) + ")");
        key_ = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(JsonNode::Kind::Array); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        // An overflow is told apart by its id, so that the message can show the number as written.
        if (error.id == kNumberOverflow) fail("number too large: " + token);
        fail(reason(error.what()));
    }

private:
    // nlohmann's id for a number beyond a double's range.
    static constexpr int kNumberOverflow = 406;

    [[noreturn]] void fail(const std::string& message) const {
        throw ContentError(fileName_ + ":" + std::to_string(count_.tokenLine) + ": " + message);
    }

    // nlohmann's text starts "[json.exception...] parse error at line L, column C: ".
    static std::string reason(std::string_view what) {
        const auto column = what.find("column");
        const auto colon = what.find(": ", column == std::string_view::npos ? 0 : column);
        if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
        return std::string(what);
    }

    // Attaches a new node to the innermost container, or uses the root. In an object it takes the
    // name that key() stored just before. The returned reference holds only until that container
    // grows again, so callers fill it at once.
    JsonNode& add(JsonNode::Kind kind) {
        JsonNode* node = &root_;
        if (!open_.empty()) {
            JsonNode& container = *open_.back();
            if (container.isObject()) {
                container.members.push_back(JsonMember{std::move(key_), JsonNode{}});
                node = &container.members.back().value;
            } else {
                node = &container.items.emplace_back();
            }
        }
        node->kind = kind;
        node->line = count_.tokenLine;
        return *node;
    }

    bool open(JsonNode::Kind kind) {
        // Checked before the node is added, so exactly kMaximumDepth containers may be open at
        // once. The limit also bounds recursion over the tree, including its destruction.
        if (static_cast<int>(open_.size()) >= JsonReader::kMaximumDepth)
            fail("nested deeper than " + std::to_string(JsonReader::kMaximumDepth) + " levels");
        // Pointers into the parent stay valid: only the innermost container grows.
        open_.push_back(&add(kind));
        return true;
    }

    bool close() {
        // From here the parent may grow and move the closed node, so no pointer to it is kept.
        open_.pop_back();
        return true;
    }

    const std::string& fileName_;
    const LineCount& count_;
    JsonNode root_;
    std::vector<JsonNode*> open_;
    std::string key_;
};

}  // namespace

JsonNode JsonReader::parse(std::string_view text, const std::string& fileName) {
    LineCount count;
    TreeBuilder builder(fileName, count);
    const CountingIterator begin(text.data(), &count);
    const CountingIterator end(text.data() + text.size(), &count);
    // The result can be ignored because every parse error has already thrown. Empty text and extra
    // text after the root value are such errors.
    nlohmann::json::sax_parse(begin, end, &builder);
    // result() returns a reference to a member, so without the move the whole tree would be
    // copied.
    return std::move(builder.result());
}

}  // namespace engine
