#pragma once

#include <string>
#include <string_view>

#include "platform/core/ValueTypes.h"

namespace engine {

// What an input field accepts as it is typed into.
enum class ContentType {
    Standard,       // anything on one line
    Autocorrected,  // as Standard; the on-screen keyboard may correct words
    IntegerNumber,  // digits, a leading minus
    DecimalNumber,  // digits, a leading minus, one decimal point
    Alphanumeric,   // ASCII letters and digits
    Name,           // letters, single spaces and one apostrophe; each word capitalised
    EmailAddress,   // letters, digits, one @, the address punctuation, no double dots
    Password,       // as Standard, shown as asterisks
    Pin,            // digits, shown as asterisks
};

template <>
struct EnumNames<ContentType> {
    static inline const EnumInfo info{{"Standard", "Autocorrected", "IntegerNumber",
                                       "DecimalNumber", "Alphanumeric", "Name", "EmailAddress",
                                       "Password", "Pin"}};
};

// The text after typing `typed` at the end of `text`, one character at a time as a keyboard
// would: characters the content type refuses are dropped (a Name may change their case), and
// nothing goes past characterLimit characters (0: no limit). Text is UTF-8; only the free
// content types and Name take characters beyond ASCII.
std::string typeInto(ContentType type, std::string text, std::string_view typed,
                     int characterLimit);

// Characters (not bytes) of UTF-8 text.
int characterCount(std::string_view text);

}  // namespace engine
