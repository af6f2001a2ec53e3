#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A civil local date and time on the proleptic Gregorian calendar, from 1/1/0001 00:00:00 to
// 12/31/9999 23:59:59.999999, kept in microseconds. It carries no time zone: it is whatever
// the device's wall clock says.
class DateTime {
public:
    static constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;

    // The earliest representable moment: what the daily reward remembers for "never claimed".
    static DateTime MinValue() { return DateTime(0); }
    static DateTime MaxValue();

    // Empty when a field is out of range (month 13, February 30, hour 24, year 0 ...).
    static std::optional<DateTime> fromCivil(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0, int microsecond = 0);

    // "2026-12-23T05:04:09", optionally with a fraction (".25") and a zone suffix ("Z",
    // "+02:00", "-0530"). The zone suffix is accepted and ignored: the text is taken as the
    // local wall-clock time, so a run given the same text behaves the same on every machine.
    static std::optional<DateTime> parseIso8601(std::string_view text);
    // "2026-12-23T05:04:09", with ".ffffff" only when there is a fraction.
    std::string toIso8601() const;

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int microsecond() const;

    // Moves by a (possibly negative or fractional) number of seconds; stops at MinValue or
    // MaxValue rather than wrapping.
    DateTime addSeconds(double seconds) const;
    // this − earlier, in seconds.
    double secondsSince(const DateTime& earlier) const;

    auto operator<=>(const DateTime&) const = default;

private:
    struct Civil {
        int year, month, day;
    };

    explicit DateTime(std::int64_t microseconds) : microseconds_(microseconds) {}
    Civil civil() const;
    std::int64_t secondOfDay() const;

    std::int64_t microseconds_;  // since 1/1/0001 00:00:00
};

}  // namespace engine
