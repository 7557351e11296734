/*
 * Writes timing lines to the log only while the console's Show Timer box is ticked, and reads that
 * box again on every call.
 */
#include "core/log/timing_lines.h"

#include "base/number_text.h"
#include "core/log/log.h"
#include "platform/console_model.h"

bool Show_Timer() { return platform::Console().CheckBoxes["chkShowTimer"].Value; }

void Timing_Enter(const std::string& line) {
  if (Show_Timer()) Add_Log(line);
}

void Timing_Exit(const std::string& label, double seconds) {
  if (Show_Timer()) Add_Log(label + Timing_Seconds(seconds));
}

std::string Timing_Seconds(double seconds) { return Number_Text(static_cast<float>(seconds)); }
