/*
 * Checks the calendar arithmetic and the ISO 8601 text of DateTime at the places where they are
 * easiest to get wrong: leap years, the ends of days and years, and both ends of the range.
 * Moments are built from civil fields, shifted by seconds and compared, or written out and read
 * back. Invalid fields and malformed text must give an empty optional, while arithmetic past the
 * range stops at its ends.
 */
#include <gtest/gtest.h>

#include "platform/device/DateTime.h"

namespace {

using engine::DateTime;

// Dates here are meant to exist: value() throws on an empty optional, so a mistyped date fails the
// test at once.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime::fromCivil(year, month, day, hour, minute, second).value();
}

TEST(DateTime, CivilFieldsRoundTripOverTheWholeRange) {
    // 1600 and 2000 are leap years and 1900 is not. Each moment is a whole second, because
    // fromCivil takes no microseconds; MaxValue would lose its .999999 and is checked through its
    // text instead.
    const DateTime moments[] = {DateTime::MinValue(),
                                at(1, 12, 31, 23, 59, 59),
                                at(4, 2, 29),
                                at(1600, 2, 29, 12),
                                at(1900, 3, 1),
                                at(1970, 1, 1),
                                at(2000, 2, 29, 6, 7, 8),
                                at(2026, 12, 23, 5, 4, 9),
                                at(9999, 12, 31, 23, 59, 59)};
    for (const DateTime& moment : moments) {
        const auto again = DateTime::fromCivil(moment.year(), moment.month(), moment.day(),
                                               moment.hour(), moment.minute(), moment.second());
        EXPECT_EQ(again, moment) << moment.toIso8601();
    }
    EXPECT_EQ(DateTime::MinValue().toIso8601(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::MaxValue().toIso8601(), "9999-12-31T23:59:59.999999");
    // Day numbering is continuous across month, year and century ends.
    EXPECT_EQ(at(1900, 3, 1).secondsSince(at(1900, 2, 28)), 86400.0);
    // 2000 has a 29 February between these dates, hence two days where 1900 gives one.
    EXPECT_EQ(at(2000, 3, 1).secondsSince(at(2000, 2, 28)), 2 * 86400.0);
    EXPECT_EQ(at(2, 1, 1).secondsSince(DateTime::MinValue()), 365 * 86400.0);
}

TEST(DateTime, RejectsDatesThatDoNotExist) {
    // Each row breaks one field, mostly just past its limit, such as hour 24 or second 60.
    const int bad[][6] = {{0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {2026, 0, 1, 0, 0, 0},
                          {2026, 13, 1, 0, 0, 0}, {2026, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0},
                          {2026, 4, 31, 0, 0, 0}, {2026, 1, 0, 0, 0, 0},  {2026, 1, 1, 24, 0, 0},
                          {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60}, {2026, 1, 1, -1, 0, 0}};
    for (const auto& f : bad) {
        EXPECT_EQ(DateTime::fromCivil(f[0], f[1], f[2], f[3], f[4], f[5]), std::nullopt)
            << f[0] << "-" << f[1] << "-" << f[2] << " " << f[3] << ":" << f[4] << ":" << f[5];
    }
}

TEST(DateTime, AddingAndComparing) {
    const DateTime claim = at(2026, 12, 31, 23, 59, 59);
    EXPECT_EQ(claim.addSeconds(1), at(2027, 1, 1));
    EXPECT_EQ(claim.addSeconds(86400).secondsSince(claim), 86400.0);
    // 23:59:59 is 86399 seconds into the day, so this lands on midnight of the same day.
    EXPECT_EQ(claim.addSeconds(-86399), at(2026, 12, 31, 0, 0, 0));
    EXPECT_EQ(claim.addSeconds(0.25).microsecond(), 250000);
    EXPECT_DOUBLE_EQ(claim.addSeconds(0.25).secondsSince(claim), 0.25);
    EXPECT_EQ(claim.secondsSince(claim.addSeconds(10)), -10.0);
    // One microsecond is enough to order two moments.
    EXPECT_LT(claim, claim.addSeconds(0.000001));
    EXPECT_GT(claim, DateTime::MinValue());
    // Far moves stop at the ends of the range.
    EXPECT_EQ(DateTime::MinValue().addSeconds(-1), DateTime::MinValue());
    // Such a number fits no integer type, so the limit has to apply before any conversion to a
    // whole count.
    EXPECT_EQ(claim.addSeconds(1e300), DateTime::MaxValue());
    EXPECT_EQ(claim.addSeconds(-1e300), DateTime::MinValue());
}

TEST(DateTime, ParsesIso8601) {
    // A zone may follow and does not shift the time, but it must be well formed: +25:00 is
    // refused. A point needs digits after it.
    const struct {
        const char* text;
        std::optional<DateTime> expected;
    } cases[] = {
        {"2026-12-23T05:04:09", at(2026, 12, 23, 5, 4, 9)},
        {"2026-12-23T05:04:09Z", at(2026, 12, 23, 5, 4, 9)},
        {"2026-12-23T05:04:09+02:00", at(2026, 12, 23, 5, 4, 9)},  // zone ignored
        {"2026-12-23T05:04:09-0530", at(2026, 12, 23, 5, 4, 9)},
        {"2026-12-23T05:04:09.5", at(2026, 12, 23, 5, 4, 9).addSeconds(0.5)},
        {"0001-01-01T00:00:00", DateTime::MinValue()},
        {"2026-12-23", std::nullopt},
        {"2026-12-23 05:04:09", std::nullopt},
        {"2026-02-30T00:00:00", std::nullopt},
        {"2026-12-23T24:00:00", std::nullopt},
        {"26-12-23T05:04:09", std::nullopt},
        {"2026-12-23T05:04:09.", std::nullopt},
        {"2026-12-23T05:04:09Zjunk", std::nullopt},
        {"2026-12-23T05:04:09+25:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTime::parseIso8601(c.text), c.expected) << c.text;
    // An eighth of a second is exactly 125000 microseconds, so the text must carry the fraction
    // for the moments to match.
    const DateTime moment = at(2026, 12, 23, 5, 4, 9).addSeconds(0.125);
    EXPECT_EQ(DateTime::parseIso8601(moment.toIso8601()), moment);
}

}  // namespace
