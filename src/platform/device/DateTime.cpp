/*
 * Holds a moment as a count of microseconds from the start of 1/1/0001 and converts it to and from
 * civil dates and ISO 8601 text. Parsing reads the parts in order, then fromCivil checks their
 * ranges and daysFromCivil turns the date into days; civil() runs that arithmetic backwards for
 * the getters and for output. Both directions count years from March, which puts the leap day at
 * the end of the year. A zone in the text is checked but not applied.
 */
#include "platform/device/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/device/detail/DateReading.h"

namespace engine {

namespace {

using detail::expect;

constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kMicrosecondsPerDay = kSecondsPerDay * DateTime::kMicrosecondsPerSecond;

// Days since 1/1/0001 (day 0) of a valid civil date. The era arithmetic keeps every
// division on non-negative numbers.
std::int64_t daysFromCivil(int year, int month, int day) {
    // January and February belong to the year before when years start in March. For 1/1/0001 this
    // gives year 0, shifted month 10 and day of year 306, and taking off the 306 below leaves day
    // 0.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int shiftedMonth = month > 2 ? month - 3 : month + 9;  // March = 0
    // Five months from March hold 153 days, and the rounding places the 31-day months: April (1)
    // starts at day 31 and May (2) at day 61.
    const int dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    // No term for 400 years is needed: the leap day it would add is the last day of the era.
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 306 days run from 1/1/0001 back to the era's origin, 3/1/0000.
    return static_cast<std::int64_t>(era) * 146'097 + dayOfEra - 306;
}

// Reads exactly `count` digits.
std::optional<int> readDigits(std::string_view text, std::size_t& position, std::size_t count) {
    return detail::readNumber(text, position, count, count);
}

// ".ffffff" with one to six digits (more digits are cut to microseconds).
std::optional<int> readFraction(std::string_view text, std::size_t& position) {
    // A missing point means a fraction of zero, but a point without digits is an error.
    if (!expect(text, position, '.')) return 0;
    int value = 0;
    int digits = 0;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
        // Digits after the sixth are consumed but dropped without rounding, so ".1234567" gives
        // 123456.
        if (digits < 6) value = value * 10 + (text[position] - '0');
        ++digits;
        ++position;
    }
    if (digits == 0) return std::nullopt;
    // Scales short fractions up to microseconds: ".5" is read as 5 and becomes 500000.
    for (int i = digits; i < 6; ++i) value *= 10;
    return value;
}

// "Z", "+hh:mm", "+hhmm", "+hh" (or with '-'), or nothing.
bool skipZone(std::string_view text, std::size_t& position) {
    // Succeeds only if the zone ends the text. The offset is range-checked and then dropped, so
    // the same clock time with "Z" or "+02:00" yields the same value.
    if (position == text.size()) return true;
    if (text[position] == 'Z') return ++position == text.size();
    if (text[position] != '+' && text[position] != '-') return false;
    ++position;
    const auto hours = readDigits(text, position, 2);
    if (!hours || *hours > 23) return false;
    if (position == text.size()) return true;
    // The result is ignored because the colon is optional.
    expect(text, position, ':');
    const auto minutes = readDigits(text, position, 2);
    return minutes && *minutes <= 59 && position == text.size();
}

}  // namespace

DateTime DateTime::MaxValue() {
    // The last microsecond of the last day; addSeconds uses it as its upper limit.
    return DateTime(daysFromCivil(9999, 12, 31) * kMicrosecondsPerDay + kMicrosecondsPerDay - 1);
}

bool DateTime::isLeapYear(int year) {
    // Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    // The month must be from 1 to 12, as it indexes the table unchecked.
    return kDays[month - 1];
}

std::optional<DateTime> DateTime::fromCivil(int year, int month, int day, int hour, int minute,
                                            int second, int microsecond) {
    // The month has to be checked before daysInMonth is called with it.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    // A second of 60 is refused, so a leap second cannot be represented.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    if (microsecond < 0 || microsecond >= kMicrosecondsPerSecond) return std::nullopt;
    const std::int64_t seconds =
        daysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    return DateTime(seconds * kMicrosecondsPerSecond + microsecond);
}

// Each read moves the shared position forward, and the first mismatch ends the parse. The time of
// day is required. Digits that form no real date, such as 2023-02-30, pass the reads and are
// refused by fromCivil.
std::optional<DateTime> DateTime::parseIso8601(std::string_view text) {
    std::size_t position = 0;
    const auto year = readDigits(text, position, 4);
    if (!year || !expect(text, position, '-')) return std::nullopt;
    const auto month = readDigits(text, position, 2);
    if (!month || !expect(text, position, '-')) return std::nullopt;
    const auto day = readDigits(text, position, 2);
    if (!day || !expect(text, position, 'T')) return std::nullopt;
    const auto hour = readDigits(text, position, 2);
    if (!hour || !expect(text, position, ':')) return std::nullopt;
    const auto minute = readDigits(text, position, 2);
    if (!minute || !expect(text, position, ':')) return std::nullopt;
    const auto second = readDigits(text, position, 2);
    if (!second) return std::nullopt;
    const auto fraction = readFraction(text, position);
    if (!fraction || !skipZone(text, position)) return std::nullopt;
    return fromCivil(*year, *month, *day, *hour, *minute, *second, *fraction);
}

std::string DateTime::toIso8601() const {
    const Civil date = civil();
    char text[40];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", date.year,
                                     date.month, date.day, hour(), minute(), second());
    std::string result(text, static_cast<std::size_t>(length));
    // The fraction is left out when zero and otherwise written with six digits, so parsing the
    // text gives back the same value. No zone is written.
    if (microsecond() != 0) {
        std::snprintf(text, sizeof text, ".%06d", microsecond());
        result += text;
    }
    return result;
}

DateTime::Civil DateTime::civil() const {
    // Inverse of daysFromCivil, counted from the era origin 3/1/0000.
    const std::int64_t days = microseconds_ / kMicrosecondsPerDay + 306;
    const std::int64_t era = days / 146'097;
    const std::int64_t dayOfEra = days - era * 146'097;
    // Takes out the leap days so that dividing by 365 gives the year. The last term matters on the
    // era's final day: 146096 - 100 + 4 - 1 is 145999, which gives year 399, where 146000 would
    // give 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Reverses the month formula: day 30 gives 152 / 153 = 0, March, and day 31 gives 157 / 153 =
    // 1, April.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February move back into the next civil year, undoing the shift in daysFromCivil.
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

std::int64_t DateTime::secondOfDay() const {
    return (microseconds_ % kMicrosecondsPerDay) / kMicrosecondsPerSecond;
}

int DateTime::year() const {
    // Each date getter repeats the whole conversion, so a caller needing several parts does better
    // to call civil() once, as toIso8601 does.
    return civil().year;
}
int DateTime::month() const {
    return civil().month;
}
int DateTime::day() const {
    return civil().day;
}
int DateTime::hour() const {
    return static_cast<int>(secondOfDay() / 3600);
}
int DateTime::minute() const {
    return static_cast<int>(secondOfDay() / 60 % 60);
}
int DateTime::second() const {
    return static_cast<int>(secondOfDay() % 60);
}
int DateTime::microsecond() const {
    return static_cast<int>(microseconds_ % kMicrosecondsPerSecond);
}

DateTime DateTime::addSeconds(double seconds) const {
    // A NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(seconds)) return *this;
    // Clamp before converting so an absurd offset cannot overflow the integer.
    const std::int64_t span = MaxValue().microseconds_;
    const double delta = std::clamp(std::round(seconds * kMicrosecondsPerSecond),
                                    -static_cast<double>(span), static_cast<double>(span));
    // Both terms are at most one span in size, about 3.2e17, so the sum fits in 64 bits.
    const std::int64_t moved = microseconds_ + static_cast<std::int64_t>(delta);
    // A result outside the range stops at the start of year 1 or the end of year 9999.
    return DateTime(std::clamp<std::int64_t>(moved, 0, span));
}

double DateTime::secondsSince(const DateTime& earlier) const {
    // Subtracting as integers first keeps small differences exact. The result is negative when the
    // argument is the later moment.
    return static_cast<double>(microseconds_ - earlier.microseconds_) / kMicrosecondsPerSecond;
}

}  // namespace engine
