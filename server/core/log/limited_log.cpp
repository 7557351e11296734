/*
 * Limits repeated log lines in two ways. Add_Log_Limited counts each distinct text over a minute
 * that starts at its first line, and the sum-up for that minute comes either from the next line of
 * that text or from Limited_Log_Pass. OnceEachLine scopes form a stack linked through outer_,
 * Add_Log_Once dedups against the innermost one, and its destructor sums up the repeats.
 */
#include "core/log/limited_log.h"

#include <map>
#include <utility>

#include "core/log/log.h"
#include "platform/clock.h"

namespace {

constexpr double kMinute = 60.0;
// Kinds of line counted at once; past it (a flood of lines that all differ)
// lines are logged uncounted rather than let the table grow without end.
constexpr std::size_t kMaxKinds = 10000;

struct Minute {
  double Start = 0;
  long Count = 0;
};

std::map<std::string, Minute> g_minutes;

void Sum_Up(const std::string& text, const Minute& m) {
  if (m.Count <= kLimitedLinesPerMinute) return;
  Add_Log("NOTE: " + std::to_string(m.Count - kLimitedLinesPerMinute) +
          " more lines in that minute were not logged, like : " + text);
}

}  // namespace

void Add_Log_Limited(const std::string& text) {
  const double now = platform::Clock().MonotonicSeconds();
  auto it = g_minutes.find(text);
  // A line that comes after its minute is over first sums up that minute, then starts a fresh one
  // with itself.
  if (it != g_minutes.end() && now - it->second.Start >= kMinute) {
    Sum_Up(text, it->second);
    g_minutes.erase(it);
    it = g_minutes.end();
  }
  if (it == g_minutes.end()) {
    if (g_minutes.size() >= kMaxKinds) {
      Add_Log(text);
      return;
    }
    it = g_minutes.emplace(text, Minute{now, 0}).first;
  }
  // With the limit at 100, the 101st line is counted but not logged, and Sum_Up later reports "1
  // more lines".
  if (++it->second.Count <= kLimitedLinesPerMinute) Add_Log(text);
}

void Limited_Log_Pass() {
  const double now = platform::Clock().MonotonicSeconds();
  for (auto it = g_minutes.begin(); it != g_minutes.end();) {
    if (now - it->second.Start < kMinute) {
      ++it;
      continue;
    }
    Sum_Up(it->first, it->second);
    it = g_minutes.erase(it);
  }
}

void Limited_Log_Init() { g_minutes.clear(); }

namespace {
int g_client_depth = 0;
}  // namespace

// A depth counter rather than a flag, so nested holders keep limiting until the outermost one
// ends.
ClientCausedLines::ClientCausedLines() { ++g_client_depth; }
ClientCausedLines::~ClientCausedLines() { --g_client_depth; }
bool Client_Caused_Lines() { return g_client_depth > 0; }

namespace {
OnceEachLine* g_once = nullptr;
}  // namespace

// The destructor restores outer_, so scopes must end in reverse order of construction.
OnceEachLine::OnceEachLine(std::string what) : what_(std::move(what)), outer_(g_once) { g_once = this; }

OnceEachLine::~OnceEachLine() {
  g_once = outer_;
  for (const auto& [text, repeats] : repeats_) {
    if (repeats > 0)
      Add_Log("NOTE: " + std::to_string(repeats) + " more lines in " + what_ + " were not logged, like : " + text);
  }
}

void Add_Log_Once(const std::string& text) {
  if (g_once == nullptr) {
    Add_Log(text);
    return;
  }
  // try_emplace inserts 0 only when the text is new, so first is true for the first line alone.
  const auto [it, first] = g_once->repeats_.try_emplace(text, 0);
  if (first) {
    Add_Log(text);
  } else {
    ++it->second;
  }
}

bool Once_Each_Line_Active() { return g_once != nullptr; }
