/*
 * Writes a moment as en-US text and reads such text back. The reader goes left to right with one
 * position that readNumber and expect move on, and gives up at the first piece that does not fit.
 * Microseconds are not written, so a round trip returns the whole second.
 */
#include "platform/device/GeneralDateText.h"

#include <cstdio>

#include "platform/device/detail/DateReading.h"

namespace engine {

using detail::expect;
using detail::readNumber;

std::string formatGeneralDateText(const DateTime& moment) {
    // Hours 0 and 12 both leave remainder 0 and show as 12; hour 17 shows as 5 PM.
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
    // Checked here because the conversion below would hide a bad hour: 13 PM would give 13 % 12 +
    // 12 = 13, which fromCivil accepts.
    if (!hour12 || *hour12 < 1 || *hour12 > 12 || !expect(text, position, ':')) {
        return std::nullopt;
    }
    const auto minute = readNumber(text, position, 2, 2);
    if (!minute || !expect(text, position, ':')) return std::nullopt;
    const auto second = readNumber(text, position, 2, 2);
    if (!second || !expect(text, position, ' ')) return std::nullopt;

    // Comparing the whole remainder rejects trailing text.
    const std::string_view designator = text.substr(position);
    if (designator != "AM" && designator != "PM") return std::nullopt;
    // 12 AM is midnight, 12 PM is noon.
    const int hour = *hour12 % 12 + (designator == "PM" ? 12 : 0);
    return DateTime::fromCivil(*year, *month, *day, hour, *minute, *second);
}

}  // namespace engine
