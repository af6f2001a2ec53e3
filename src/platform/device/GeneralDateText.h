#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/device/DateTime.h"

namespace engine {

// The en-US culture's general date-and-time text: short date, then long time, whole seconds:
// "12/23/2026 5:04:09 AM" (M/d/yyyy h:mm:ss tt). It is the form the daily reward saves its
// last claim in, so writing and reading must agree exactly.
std::string formatGeneralDateText(const DateTime& moment);

// Strict inverse of formatGeneralDateText: one or two digits for month, day and hour, four
// for the year, two for minutes and seconds, single spaces, "AM" or "PM". Anything else
// (fields out of range, a date that does not exist, extra text) gives nothing.
std::optional<DateTime> parseGeneralDateText(std::string_view text);

}  // namespace engine
