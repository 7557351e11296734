// Dates as the stores keep them: 64-bit floats counting days since
// 30 December 1899, the time of day as the fraction.
#pragma once

#include <string>

// A calendar date and time of day as the clock reads it and the stores keep it.
struct LocalDateTime {
  int Year = 1899;
  int Month = 12;   // 1..12
  int Day = 30;     // 1..31
  int Hour = 0;     // 0..23
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
  int Weekday = 0;  // 0 = Sunday

  double SecondsSinceMidnight() const {
    return Hour * 3600.0 + Minute * 60.0 + Second + Millisecond / 1000.0;
  }
};

double SerialFromDate(const LocalDateTime& when);
LocalDateTime DateFromSerial(double serial);

// A stored date as the short date form the lists and refusals show: month/day/year.
std::string ShortDateText(double serial);
