/*
 * Checks the month/day/year text with a 12-hour clock in both directions. One table is formatted
 * and then parsed back, so writer and reader must agree on each row. The writer drops fractions of
 * a second, and the reader accepts just the form the writer produces, answering anything else with
 * an empty optional.
 */
#include <gtest/gtest.h>

#include "platform/device/GeneralDateText.h"

namespace {

using engine::DateTime;

DateTime at(int year, int month, int day, int hour, int minute, int second) {
    return DateTime::fromCivil(year, month, day, hour, minute, second).value();
}

// Hour 0 is written as 12 AM, hour 12 as 12 PM, and 13 as 1 PM. Month, day and hour carry no
// leading zero, while minutes and seconds take two digits and the year four, as in 0999.
TEST(GeneralDateText, FormatsAndParsesBack) {
    const struct {
        DateTime moment;
        const char* text;
    } cases[] = {
        {DateTime::MinValue(), "1/1/0001 12:00:00 AM"},
        {at(2026, 12, 23, 5, 4, 9), "12/23/2026 5:04:09 AM"},
        {at(2026, 1, 2, 0, 0, 0), "1/2/2026 12:00:00 AM"},  // midnight
        {at(2026, 1, 2, 0, 59, 59), "1/2/2026 12:59:59 AM"},
        {at(2026, 1, 2, 1, 0, 0), "1/2/2026 1:00:00 AM"},
        {at(2026, 1, 2, 11, 59, 59), "1/2/2026 11:59:59 AM"},
        {at(2026, 1, 2, 12, 0, 0), "1/2/2026 12:00:00 PM"},  // noon
        {at(2026, 1, 2, 13, 5, 0), "1/2/2026 1:05:00 PM"},
        {at(2026, 1, 2, 23, 59, 59), "1/2/2026 11:59:59 PM"},
        {at(2024, 2, 29, 18, 30, 1), "2/29/2024 6:30:01 PM"},
        {at(999, 10, 10, 10, 10, 10), "10/10/0999 10:10:10 AM"},
        {at(9999, 12, 31, 23, 59, 59), "12/31/9999 11:59:59 PM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::formatGeneralDateText(c.moment), c.text);
        EXPECT_EQ(engine::parseGeneralDateText(c.text), c.moment) << c.text;
    }
}

// The fraction is cut off, not rounded: 9.75 seconds stay 9. Reading the text back therefore gives
// the whole second.
TEST(GeneralDateText, WritesWholeSeconds) {
    const DateTime moment = at(2026, 12, 23, 5, 4, 9).addSeconds(0.75);
    EXPECT_EQ(engine::formatGeneralDateText(moment), "12/23/2026 5:04:09 AM");
}

TEST(GeneralDateText, RejectsAnythingElse) {
    // Most rows differ from a valid text in one spot, so each shows a single rule. The whole text
    // must match, with nothing before or after it.
    const char* rejected[] = {
        "",
        "12/23/2026",              // no time
        "12/23/2026 5:04:09",      // no designator
        "12/23/2026 5:04:09 am",   // designator case
        "12/23/2026 5:04:09 AM ",  // trailing space
        "12/23/2026 5:04:09 AMX",  // trailing junk
        "12/23/2026 5:04:09 AM\n",
        " 12/23/2026 5:04:09 AM",  // leading space
        "12/23/2026  5:04:09 AM",  // double space
        "13/23/2026 5:04:09 AM",   // month
        "0/23/2026 5:04:09 AM",
        "2/30/2026 5:04:09 AM",  // no such day
        "2/29/2025 5:04:09 AM",
        "12/0/2026 5:04:09 AM",
        "12/23/2026 0:04:09 AM",  // hours run 1..12
        "12/23/2026 13:04:09 PM",
        "12/23/2026 5:60:09 AM",
        "12/23/2026 5:04:60 AM",
        "12/23/2026 5:4:09 AM",  // minutes need two digits
        "12/23/2026 5:04:9 AM",
        "12/23/26 5:04:09 AM",  // four-digit year
        "12/23/20266 5:04:09 AM",
        "12/23/0000 5:04:09 AM",
        "123/23/2026 5:04:09 AM",
        "12-23-2026 5:04:09 AM",
        "23.12.2026 05:04:09",  // another culture's form
        "2026-12-23T05:04:09",
        "12/23/2026 5:04:09.5 AM",
        "+1/23/2026 5:04:09 AM",
        "garbage",
    };
    for (const char* text : rejected) {
        // The quotes make leading and trailing spaces visible in a failure message.
        EXPECT_EQ(engine::parseGeneralDateText(text), std::nullopt) << '"' << text << '"';
    }
}

}  // namespace
