/*
 * Filters text on its way into an input field. typeInto splits the input into UTF-8 characters,
 * skips line breaks and sends each ASCII character through validate, which sees the text accepted
 * so far. Characters beyond ASCII bypass validate and are kept or dropped by content type alone.
 */
#include "platform/ui/CharacterValidation.h"

#include <cctype>

namespace engine {
namespace {

// Leaves out '@' and '.', which have position or count rules of their own in validate.
constexpr std::string_view kEmailPunctuation = "!#$%&'*+-/=?^_`{|}~";

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool contains(const std::string& text, char c) {
    return text.find(c) != std::string::npos;
}

// The ASCII character to append, possibly recased, or 0 to refuse it.
char validate(ContentType type, const std::string& text, char c) {
    // Empty text counts as ending in a space, so a Name starts with a capital and cannot start
    // with a space or an apostrophe.
    const char last = text.empty() ? ' ' : text.back();
    switch (type) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password:
            return c;
        case ContentType::IntegerNumber:
            return isDigit(c) || (c == '-' && text.empty()) ? c : 0;
        case ContentType::DecimalNumber:
            if (isDigit(c) || (c == '-' && text.empty())) return c;
            // Only single characters are judged, so unfinished numbers such as "-" or "5." can
            // stand in the text.
            return c == '.' && !contains(text, '.') ? c : 0;
        case ContentType::Pin:
            return isDigit(c) ? c : 0;
        case ContentType::Alphanumeric:
            return isDigit(c) || isLetter(c) ? c : 0;
        case ContentType::Name:
            if (isLetter(c)) {
                // Capital at the start of each word, small letters inside it (but a capital
                // may follow an apostrophe: O'Neil).
                if (last == ' ')
                    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                // Typing "O'NEIL" gives "O'Neil": the N after the apostrophe is kept, and the
                // letters after it are made small.
                if (last != '\'')
                    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                return c;
            }
            if (c == ' ') return last != ' ' && last != '\'' ? c : 0;
            // The limit of one apostrophe holds for the whole text, not for each word.
            if (c == '\'') return last != ' ' && last != '\'' && !contains(text, '\'') ? c : 0;
            return 0;
        case ContentType::EmailAddress:
            if (isDigit(c) || isLetter(c) || kEmailPunctuation.find(c) != std::string_view::npos)
                return c;
            if (c == '@') return !contains(text, '@') ? c : 0;
            if (c == '.') return last != '.' ? c : 0;
            return 0;
    }
    return 0;
}

bool takesBeyondAscii(ContentType type) {
    return type == ContentType::Standard || type == ContentType::Autocorrected ||
           type == ContentType::Password || type == ContentType::Name;
}

}  // namespace

int characterCount(std::string_view text) {
    int count = 0;
    // Counts the bytes that start a character: "é" is two bytes, the second a continuation, and
    // counts once.
    for (char byte : text)
        if (!isContinuation(static_cast<unsigned char>(byte))) ++count;
    return count;
}

// Each character is judged against the growing text: "1-2.5.6" typed into an empty DecimalNumber
// gives "12.56", as the minus is no longer first and the second point is refused.
std::string typeInto(ContentType type, std::string text, std::string_view typed,
                     int characterLimit) {
    int count = characterCount(text);
    for (std::size_t at = 0; at < typed.size();) {
        // One character: a lead byte and its continuation bytes.
        std::size_t end = at + 1;
        while (end < typed.size() && isContinuation(static_cast<unsigned char>(typed[end]))) ++end;
        const std::string_view character = typed.substr(at, end - at);
        at = end;
        // Text already at or over the limit comes back as it was, never trimmed. Refused
        // characters do not count towards the limit.
        if (characterLimit > 0 && count >= characterLimit) break;
        const char first = character[0];
        if (first == '\n' || first == '\r') continue;  // fields are single-line
        if (static_cast<unsigned char>(first) >= 0x80) {
            if (!takesBeyondAscii(type)) continue;
            text += character;
        } else if (const char accepted = validate(type, text, first)) {
            text += accepted;
        } else {
            continue;
        }
        ++count;
    }
    return text;
}

}  // namespace engine
