// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/PageDate.h"

#include <chrono>
#include <cstdio>

namespace liner {

namespace {

// The digits text[from, from + count) as a number; nothing where one is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t from, std::size_t count) {
  // The range is not checked here, so the caller must know that from + count lies within the text.
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// 9999-12-31 23:59:59 UTC.
constexpr std::int64_t kLastSecond = 253'402'300'799;

}  // namespace

std::optional<PageDate> PageDay(std::string_view text) {
  // The length is tested first, so the fixed positions read here and by Digits all exist;
  // "2026-1-5" already fails on it.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  if (!year || !month || !day) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  // Digits lets through months such as 13 and days such as 00; ok() refuses these and days the
  // month lacks, such as 2026-02-30.
  if (!date.ok()) return std::nullopt;
  const std::chrono::sys_seconds start = std::chrono::sys_days(date);
  return PageDate{start.time_since_epoch().count(), false};
}

std::optional<PageDate> EpochDate(std::string_view text) {
  // Twelve digits are as many as kLastSecond has, and they keep the sum below 10^12, far from
  // overflowing 64 bits. Longer texts are refused even where the extra digits are leading zeros.
  if (text.empty() || text.size() > 12) return std::nullopt;
  std::int64_t seconds = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    seconds = seconds * 10 + (c - '0');
  }
  if (seconds > kLastSecond) return std::nullopt;
  return PageDate{seconds, true};
}

std::string DateText(const PageDate& date) {
  const std::chrono::sys_seconds moment{std::chrono::seconds(date.seconds)};
  // Rounds towards the earlier day, so the remainder is never negative, even before 1970. For
  // 1000000000 seconds this gives day 11574 and 6400 seconds left, shown as "2001-09-09 01:46";
  // the odd seconds are dropped.
  const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(moment);
  const std::chrono::year_month_day ymd{day};
  const std::chrono::hh_mm_ss time{moment - day};
  char text[32];
  const int length =
      date.withTime
          ? std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d",
                          static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                          static_cast<unsigned>(ymd.day()), static_cast<int>(time.hours().count()),
                          static_cast<int>(time.minutes().count()))
          : std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                          static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace liner
