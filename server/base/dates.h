// Dates as the stores keep them: 64-bit floats counting days since
// 30 December 1899, the time of day as the fraction.
#pragma once

#include <string>

#include "platform/clock.h"

double SerialFromDate(const LocalDateTime& when);
LocalDateTime DateFromSerial(double serial);

// The calendar's now and today (no time part) as stored dates.
double Now_Serial();
double Today_Serial();
// A stored date as the short date form the lists and refusals show: month/day/year.
std::string ShortDateText(double serial);
