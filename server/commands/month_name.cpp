/*
 * Maps 1..12 to English month names by indexing month minus one, and gives "Unknown" for any other
 * number before the table is read.
 */
#include "commands/month_name.h"

std::string modMisc_Month(std::int16_t month) {
  static const char* const kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
  if (month < 1 || month > 12) return "Unknown";
  return kNames[month - 1];
}
