// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date of a report page where it is not now: a day chosen (liner-calc's --date, the
// window's export dialog), shown without a time and dated at its 00:00 UTC, or the moment of
// SOURCE_DATE_EPOCH (the reproducible-builds convention: seconds since 1970-01-01 00:00 UTC),
// shown in UTC to the minute. Either way the page, and its PDF, are the same bytes whenever
// they are made.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace liner {

struct PageDate {
  std::int64_t seconds = 0;  // since 1970-01-01 00:00:00 UTC
  bool withTime = true;      // false: a day, shown without a time
  friend bool operator==(const PageDate&, const PageDate&) = default;
};

// The day "YYYY-MM-DD" (four digits, two, two: a day of the calendar) at 00:00 UTC; nothing
// for any other text.
std::optional<PageDate> PageDay(std::string_view text);

// SOURCE_DATE_EPOCH's value: a whole number of seconds, digits alone, from 0 to the last
// second of 9999 (the page's date has four digits of year); nothing for any other text.
std::optional<PageDate> EpochDate(std::string_view text);

// The page's 日付: "2026-12-20 07:30", the moment in UTC, or "2026-12-20" for a day.
std::string DateText(const PageDate& date);

}  // namespace liner
