#include "platform/device/GeneralDateText.h"

#include <cstdio>

namespace engine {

namespace {

// Reads from `minimum` to `maximum` digits at `position`, advancing it.
std::optional<int> readNumber(std::string_view text, std::size_t& position, std::size_t minimum,
                              std::size_t maximum) {
    std::size_t count = 0;
    int value = 0;
    while (count < maximum && position + count < text.size() && text[position + count] >= '0' &&
           text[position + count] <= '9') {
        value = value * 10 + (text[position + count] - '0');
        ++count;
    }
    if (count < minimum) return std::nullopt;
    position += count;
    return value;
}

bool expect(std::string_view text, std::size_t& position, char c) {
    if (position >= text.size() || text[position] != c) return false;
    ++position;
    return true;
}

}  // namespace

std::string formatGeneralDateText(const DateTime& moment) {
    const int hour12 = moment.hour() % 12 == 0 ? 12 : moment.hour() % 12;
    const char* designator = moment.hour() < 12 ? "AM" : "PM";
    char text[40];
    const int length =
        std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", moment.month(), moment.day(),
                      moment.year(), hour12, moment.minute(), moment.second(), designator);
    return std::string(text, static_cast<std::size_t>(length));
}

std::optional<DateTime> parseGeneralDateText(std::string_view text) {
    std::size_t position = 0;
    const auto month = readNumber(text, position, 1, 2);
    if (!month || !expect(text, position, '/')) return std::nullopt;
    const auto day = readNumber(text, position, 1, 2);
    if (!day || !expect(text, position, '/')) return std::nullopt;
    const auto year = readNumber(text, position, 4, 4);
    if (!year || !expect(text, position, ' ')) return std::nullopt;
    const auto hour12 = readNumber(text, position, 1, 2);
    if (!hour12 || *hour12 < 1 || *hour12 > 12 || !expect(text, position, ':')) {
        return std::nullopt;
    }
    const auto minute = readNumber(text, position, 2, 2);
    if (!minute || !expect(text, position, ':')) return std::nullopt;
    const auto second = readNumber(text, position, 2, 2);
    if (!second || !expect(text, position, ' ')) return std::nullopt;

    const std::string_view designator = text.substr(position);
    if (designator != "AM" && designator != "PM") return std::nullopt;
    // 12 AM is midnight, 12 PM is noon.
    const int hour = *hour12 % 12 + (designator == "PM" ? 12 : 0);
    return DateTime::fromCivil(*year, *month, *day, hour, *minute, *second);
}

}  // namespace engine
