#include "core/log/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "base/control_bytes.h"
#include "base/error_guard.h"
#include "core/log/limited_log.h"
#include "core/log/program_folder.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "platform/timers.h"

namespace {

// A queued line with the moment it was logged: its stamp and its day's file
// are that moment's, however late the batch is written.
struct LogLine {
  std::string Text;  // empty: a free slot, or an empty line, which is never written
  std::string Stamp;
  std::string Day;
};

std::vector<LogLine> LogBuffer(11);
int LogBufferIndex = 0;
// Lines a failed flush could not write; they go out first at the next flush.
// Bounded so a log folder that stays unwritable cannot eat the memory.
std::deque<LogLine> g_unwritten;
constexpr std::size_t kMaxUnwritten = 10000;
// How long a line waits at most for a batch that does not fill: a quiet
// server's lines reach the disk within this, and a crash loses no older one.
constexpr int kFlushBeatMs = 2000;

void SinkToLog(const std::string& line) {
  if (Once_Each_Line_Active()) {
    Add_Log_Once(line);
  } else if (Client_Caused_Lines()) {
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

void Keep(LogLine line) {
  if (g_unwritten.size() >= kMaxUnwritten) g_unwritten.pop_front();
  g_unwritten.push_back(std::move(line));
}

// The day's file opened for appending, made the owner's alone as it is
// created (or narrowed when an older server left it readable by others);
// nullptr when it cannot be opened.
std::FILE* OpenDayFile(const std::string& folder, const std::string& day) {
  const int fd = platform::OpenOwnerOnly(folder + "/" + day, O_WRONLY | O_APPEND);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "ab");
  if (f == nullptr) ::close(fd);
  return f;
}

}  // namespace

void Log_Init() {
  LogBuffer.assign(11, LogLine{});
  LogBufferIndex = 0;
  g_unwritten.clear();
  Limited_Log_Init();
  SetErrorSink(&SinkToLog);
}

void Log_Start_Flush_Beat() {
  platform::SetUpkeepTimer(
      [] {
        if (LogBufferIndex > 0 || !g_unwritten.empty()) Flush_Log();
      },
      kFlushBeatMs);
}

void SetLogBoxSink(LogBoxSink sink) { g_box = sink; }

void Add_Log(std::string_view text) {
  LogLine line{MaskControlBytes(text), {}, {}};
  if (g_box) g_box(line.Text);
  const LocalDateTime now = platform::Clock().LocalNow();
  line.Stamp = Stamp(now);
  line.Day = DayFileName(now);
  // The threshold can be set as low as 0; a queue of one slot still flushes each line.
  if (LogBufferIndex < 0 || LogBufferIndex >= static_cast<int>(LogBuffer.size())) LogBufferIndex = 0;
  LogBuffer[LogBufferIndex] = std::move(line);
  ++LogBufferIndex;
  const int threshold = static_cast<int>(LogBuffer.size()) - 1;
  if (LogBufferIndex >= threshold) Flush_Log();
}

void Flush_Log() {
  const std::string folder = ProgramPath("log");
  // The owner's alone, as every file in it: the lines hold addresses and account names.
  ::mkdir(folder.c_str(), 0700);

  // Lines held back by a failed flush come first, then the queue in slot order.
  std::vector<LogLine*> lines;
  for (LogLine& l : g_unwritten) lines.push_back(&l);
  for (LogLine& l : LogBuffer)
    if (!l.Text.empty()) lines.push_back(&l);

  // Each line goes to the file of the day it was logged on: a batch that spans
  // midnight opens two. With nothing to write, today's file is still made.
  std::FILE* f = lines.empty() ? OpenDayFile(folder, DayFileName(platform::Clock().LocalNow())) : nullptr;
  std::string day;
  std::deque<LogLine> failed;
  bool ok = true;
  for (LogLine* l : lines) {
    if (ok && (f == nullptr || l->Day != day)) {
      if (f) std::fclose(f);
      day = l->Day;
      f = OpenDayFile(folder, day);
      ok = f != nullptr;
    }
    if (ok) {
      const std::string out = l->Stamp + " -> " + l->Text + "\r\n";
      ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    }
    if (!ok) failed.push_back(std::move(*l));
  }
  if (f) std::fclose(f);
  g_unwritten.clear();
  for (LogLine& l : failed) Keep(std::move(l));
  LogBuffer.assign(LogBuffer.size(), LogLine{});
  LogBufferIndex = 0;
}

void Log_Recreate_Queue(int threshold) {
  Flush_Log();
  if (threshold < 0) threshold = 0;
  LogBuffer.assign(static_cast<std::size_t>(threshold) + 1, LogLine{});
  LogBufferIndex = 0;
}
