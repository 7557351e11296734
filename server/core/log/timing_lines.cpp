#include "core/log/timing_lines.h"

#include <cstdio>

#include "core/log/log.h"
#include "platform/console_model.h"

bool Show_Timer() { return platform::Console().CheckBoxes["chkShowTimer"].Value; }

void Timing_Enter(const std::string& line) {
  if (Show_Timer()) Add_Log(line);
}

void Timing_Exit(const std::string& label, double seconds) {
  if (Show_Timer()) Add_Log(label + Timing_Seconds(seconds));
}

std::string Timing_Seconds(double seconds) {
  // Single precision has about seven significant digits.
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(static_cast<float>(seconds)));
  return text;
}
