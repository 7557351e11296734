#include "core/log/log.h"

#include <cstdio>
#include <deque>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "base/control_bytes.h"
#include "base/error_guard.h"
#include "core/log/limited_log.h"
#include "core/log/program_folder.h"
#include "platform/clock.h"

namespace {

std::vector<std::string> LogBuffer(11);
int LogBufferIndex = 0;
// Lines a failed flush could not write; they go out first at the next flush.
// Bounded so a log folder that stays unwritable cannot eat the memory.
std::deque<std::string> g_unwritten;
constexpr std::size_t kMaxUnwritten = 10000;

void SinkToLog(const std::string& line) {
  if (Client_Caused_Lines()) {
    Add_Log_Limited(line);
  } else {
    Add_Log(line);
  }
}

LogBoxSink g_box = nullptr;

char TwoDigits(int v, int which) { return static_cast<char>('0' + (which == 0 ? v / 10 % 10 : v % 10)); }

std::string Stamp(const LocalDateTime& t) {
  std::string s = "00:00.00";
  s[0] = TwoDigits(t.Hour, 0);
  s[1] = TwoDigits(t.Hour, 1);
  s[3] = TwoDigits(t.Minute, 0);
  s[4] = TwoDigits(t.Minute, 1);
  s[6] = TwoDigits(t.Second, 0);
  s[7] = TwoDigits(t.Second, 1);
  return s;
}

std::string DayFileName(const LocalDateTime& t) {
  char name[32];
  std::snprintf(name, sizeof name, "%04d%02d%02d.log", t.Year, t.Month, t.Day);
  return name;
}

void Keep(std::string line) {
  if (g_unwritten.size() >= kMaxUnwritten) g_unwritten.pop_front();
  g_unwritten.push_back(std::move(line));
}

}  // namespace

void Log_Init() {
  LogBuffer.assign(11, std::string());
  LogBufferIndex = 0;
  g_unwritten.clear();
  Limited_Log_Init();
  SetErrorSink(&SinkToLog);
}

void SetLogBoxSink(LogBoxSink sink) { g_box = sink; }

void Add_Log(std::string_view text) {
  // A logged name or message must not be able to forge a line of its own.
  std::string line = MaskControlBytes(text);
  if (g_box) g_box(line);
  // The threshold can be set as low as 0; a queue of one slot still flushes each line.
  if (LogBufferIndex < 0 || LogBufferIndex >= static_cast<int>(LogBuffer.size())) LogBufferIndex = 0;
  LogBuffer[LogBufferIndex] = std::move(line);
  ++LogBufferIndex;
  const int threshold = static_cast<int>(LogBuffer.size()) - 1;
  if (LogBufferIndex >= threshold) {
    Flush_Log();
    LogBufferIndex = 0;
  }
}

void Flush_Log() {
  const LocalDateTime now = platform::Clock().LocalNow();
  const std::string stamp = Stamp(now);
  const std::string folder = ProgramPath("log");
  ::mkdir(folder.c_str(), 0755);
  std::FILE* f = std::fopen((folder + "/" + DayFileName(now)).c_str(), "ab");

  // Lines held back by a failed flush come first, then the queue in slot order.
  std::vector<std::string*> lines;
  for (auto& l : g_unwritten) lines.push_back(&l);
  for (auto& l : LogBuffer)
    if (!l.empty()) lines.push_back(&l);

  std::deque<std::string> failed;
  bool ok = f != nullptr;
  for (std::string* l : lines) {
    if (ok) {
      const std::string out = stamp + " -> " + *l + "\r\n";
      ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    }
    if (!ok) failed.push_back(*l);
    l->clear();
  }
  if (f) std::fclose(f);
  g_unwritten.clear();
  for (auto& l : failed) Keep(std::move(l));
}

void Log_Recreate_Queue(int threshold) {
  Flush_Log();
  if (threshold < 0) threshold = 0;
  LogBuffer.assign(static_cast<std::size_t>(threshold) + 1, std::string());
  LogBufferIndex = 0;
}
