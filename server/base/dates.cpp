/*
 * Converts between calendar dates and stored day serials. It counts days from 1 January 1970 in
 * whole 400-year cycles, then shifts them by the day count of 30 December 1899. The time of day
 * becomes the serial's fraction, counted away from zero before that day. The reverse conversion
 * rounds that fraction to the millisecond.
 */
#include "base/dates.h"

#include <cmath>
#include <cstdint>

namespace {

// Days from 1 January 1970 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counting the year from March puts the leap day last, so January and February belong to the
  // year before; the era division floors negative years.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// 30 December 1899 counted from 1 January 1970.
const std::int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);

}  // namespace

double SerialFromDate(const LocalDateTime& when) {
  // For 1 January 1900 the day count from 1970 is -25567 and the offset is -25569, which gives
  // serial 2.
  const std::int64_t days = DaysFromCivil(when.Year, static_cast<unsigned>(when.Month),
                                          static_cast<unsigned>(when.Day)) - kEpochOffset;
  const double fraction = when.SecondsSinceMidnight() / 86400.0;
  // Before the epoch the stored form counts the time of day away from zero.
  return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

LocalDateTime DateFromSerial(double serial) {
  double whole = std::trunc(serial);
  // For -1.25 the whole part is -1 and the fraction is 0.25, which reads as 6:00 on 29 December
  // 1899.
  double fraction = std::fabs(serial - whole);
  // Round to the millisecond so 0.5 days never reads as 11:59:59.999.
  std::int64_t ms = std::llround(fraction * 86400000.0);
  // A fraction that rounds up to a full day carries into the next whole day away from zero, so
  // 1.9999999 reads as midnight of day 2.
  if (ms >= 86400000) {
    ms -= 86400000;
    whole += serial >= 0 ? 1 : -1;
  }
  LocalDateTime d;
  const std::int64_t days = static_cast<std::int64_t>(whole) + kEpochOffset;
  CivilFromDays(days, d.Year, d.Month, d.Day);
  d.Hour = static_cast<int>(ms / 3600000);
  d.Minute = static_cast<int>(ms / 60000 % 60);
  d.Second = static_cast<int>(ms / 1000 % 60);
  d.Millisecond = static_cast<int>(ms % 1000);
  // The C++ remainder keeps the sign of days, so adding 7 makes it non-negative before the
  // Thursday shift.
  d.Weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1 January 1970 was a Thursday
  return d;
}

std::string ShortDateText(double serial) {
  const LocalDateTime d = DateFromSerial(serial);
  // Fields are not zero-padded, so 40617.75 prints as 3/15/2011.
  return std::to_string(d.Month) + "/" + std::to_string(d.Day) + "/" + std::to_string(d.Year);
}
