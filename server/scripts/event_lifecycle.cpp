#include "scripts/event_lifecycle.h"

#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "scripts/script_compiler.h"
#include "scripts/script_records.h"

namespace {

std::vector<std::string> g_waiting;  // names the settings gave before the tables existed

// What scripts may start: a script that starts itself (or two that start each
// other) would otherwise double the running events at every pass until the
// server does nothing else. An operator's starts are not counted.
int g_script_starts = 0;  // since the pass began
long g_refused = 0;       // since the pass began

int Running_Events() {
  int n = 0;
  for (const ScriptEvent& e : ScriptEvents) n += e.InUse != 0 ? 1 : 0;
  return n;
}

// Whether the event in slot parent may start another now; the first refusal
// of a pass is logged, the others are summed up when the next pass begins.
bool Script_Start_Allowed(const std::string& name, std::int16_t parent) {
  std::string why;
  if (Running_Events() >= kMostRunningEventsForScriptStarts)
    why = std::to_string(kMostRunningEventsForScriptStarts) + " events run already";
  else if (g_script_starts >= kMostScriptStartsPerPass)
    why = "scripts started " + std::to_string(kMostScriptStartsPerPass) + " events since the last pass";
  if (why.empty()) {
    ++g_script_starts;
    return true;
  }
  if (g_refused++ == 0)
    Add_Log("Event start refused : " + name + " : started by " + ScriptEvents(parent).Name + " : " + why);
  return false;
}

}  // namespace

void modPlotEvent_New_Pass() {
  if (g_refused > 1)
    Add_Log("NOTE: " + std::to_string(g_refused - 1) + " more event starts from scripts were refused in that pass");
  g_refused = 0;
  g_script_starts = 0;
}

std::int16_t modPlotEvent_Start(std::int16_t connection, const std::string& name, std::int16_t parent,
                                std::string* fault) {
  return Guard<std::int16_t>("modPlotEvent_Start", 0, [&]() -> std::int16_t {
    if (parent >= 1 && !Script_Start_Allowed(name, parent)) {
      if (fault != nullptr) *fault = "scripts may not start more events now";
      return 0;
    }
    modPlotEvent_Clean_Lines();
    int slot = 0;
    for (int i = 1; i <= ScriptEvents.Upper() && slot == 0; ++i) {
      if (ScriptEvents(i).InUse == 0) slot = i;
    }
    if (slot == 0) {
      slot = ScriptEvents.Upper() + 1;
      ScriptEvents.Grow(5);
    }
    const std::int16_t s = CInt16(slot);
    if (modPlotEvent_Compile(name, connection, s, fault) == 0) {
      modPlotEvent_UnLoad(s);
      return 0;
    }
    ScriptEvent& e = ScriptEvents(s);
    e = ScriptEvent{};
    e.InUse = -1;
    static std::uint32_t starts = 0;
    e.StartNumber = ++starts;
    e.Name = UCaseAscii(name);
    e.MinRnd = 0;
    e.MaxRnd = 100;
    e.MaxLineCount = 50;
    // An event started by another event's script begins with its arguments;
    // one an administrator typed begins with none.
    if (connection <= 0 && parent >= 1) ScriptEvents(s).Args = ScriptEvents(parent).Args;
    Add_Log("Event Started : " + name);
    return -1;
  });
}

void modPlotEvent_UnLoad(std::int16_t slot) {
  Guard("modPlotEvent_UnLoad", [&] {
    for (ScriptLine& l : ScriptLines) {
      if (l.InUse != 0 && l.EventSlot == slot) l = ScriptLine{};
    }
  });
}

void modPlotEvent_Clean_Lines() {
  Guard("modPlotEvent_Clean_Lines", [] {
    int count = 0;
    for (ScriptLine& l : ScriptLines) {
      if (l.InUse == 0) continue;
      // A slot beyond the table holds no event either.
      const bool running =
          l.EventSlot >= 1 && l.EventSlot <= ScriptEvents.Upper() && ScriptEvents(l.EventSlot).InUse != 0;
      if (running) continue;
      l = ScriptLine{};
      ++count;
    }
    if (count > 0) Add_Log("Warning_modPlotEvent_Clean_Lines : Count=" + std::to_string(count));
  });
}

void modPlotEvent_Clean_RecordChat(std::int16_t slot) {
  Guard("modPlotEvent_Clean_RecordChat", [&] {
    for (ChatRecording& r : ChatRecordings) {
      if (r.InUse == 0 || r.EventSlot != slot) continue;
      r = ChatRecording{};
      ChatRecordingCount = Sub16(ChatRecordingCount, 1);
    }
  });
}

void modPlotEvent_Auto_Start(const std::string& name) {
  Guard("modPlotEvent_Auto_Start", [&] {
    if (!ScriptTablesMade) {
      g_waiting.push_back(name);
      return;
    }
    const std::string key = UCaseAscii(TrimBlanks(name));
    for (const ScriptEvent& e : ScriptEvents) {
      if (e.InUse != 0 && UCaseAscii(TrimBlanks(e.Name)) == key) return;
    }
    modPlotEvent_Start(-1, name, 0);
  });
}

void modPlotEvent_Run_Waiting_Starts() {
  std::vector<std::string> names;
  names.swap(g_waiting);
  for (const std::string& name : names) modPlotEvent_Auto_Start(name);
}

void modPlotEvent_Forget_Waiting_Starts() {
  g_waiting.clear();
  g_script_starts = 0;
  g_refused = 0;
}
