#include "console/log_box.h"

#include <cstdio>

namespace {
std::string g_text;
bool g_echo = false;
}

void txtMessage_Append(std::string_view line) {
  g_text.append(line);
  g_text.append("\r\n");
  // The box keeps its size down: past 16000 characters only the last 8000 stay.
  if (g_text.size() > 16000) g_text.erase(0, g_text.size() - 8000);
  // Headless console: the operator reads the log on standard output.
  if (!g_echo) return;
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

const std::string& txtMessage_Text() { return g_text; }

void txtMessage_Clear() { g_text.clear(); }

void txtMessage_SetEcho(bool on) { g_echo = on; }
