// Dates as the stores keep them: 64-bit floats counting days since
// 30 December 1899, the time of day as the fraction.
#pragma once

#include "platform/clock.h"

double SerialFromDate(const LocalDateTime& when);
LocalDateTime DateFromSerial(double serial);
