#include "console/log_box.h"

#include <cstdio>

#include "platform/console_model.h"

namespace {
bool g_echo = false;
}

void txtMessage_Append(std::string_view line) {
  std::string& box = platform::Console().txtMessage;
  box.append(line);
  box.append("\r\n");
  // The box keeps its size down: past 16000 characters only the last 8000 stay.
  if (box.size() > 16000) box.erase(0, box.size() - 8000);
  // Headless console: the operator reads the log on standard output.
  if (!g_echo) return;
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

const std::string& txtMessage_Text() { return platform::Console().txtMessage; }

void txtMessage_Clear() { platform::Console().txtMessage.clear(); }

void txtMessage_SetEcho(bool on) { g_echo = on; }
