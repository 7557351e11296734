#include "scripts/script_flow.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/log/log.h"
#include "scripts/script_expressions.h"
#include "scripts/script_names.h"
#include "scripts/script_records.h"

namespace {

constexpr int kStackTop = 500;
bool g_stopped = false;
std::string g_end_reason;  // why the running line ends its event; empty: it does not

// The first LABEL line of the event named so (trimmed, any case), searched
// from the event's first line; 0 when it has none.
std::int32_t Find_Label(std::int16_t slot, const std::string& name) {
  const std::int32_t first = ScriptEvents(slot).FirstLine;
  for (int i = first >= 1 ? first : 1; i <= ScriptLines.Upper(); ++i) {
    const ScriptLine& l = ScriptLines(i);
    if (l.InUse != 0 && l.EventSlot == slot && l.Opcode == ScriptOpcode::LABEL &&
        Script_Name_Is(l.Arg1, name))
      return i;
  }
  return 0;
}

}  // namespace

bool Script_Run_Stopped() { return g_stopped; }
const std::string& Script_Run_End_Reason() { return g_end_reason; }
void Script_Run_Clear_Stop() {
  g_stopped = false;
  g_end_reason.clear();
}

std::int16_t modPlotEvent_Goto(std::int16_t slot, std::int32_t line) {
  return Guard<std::int16_t>("modPlotEvent_Goto", 0, [&]() -> std::int16_t {
    const std::string target = TrimBlanks(ScriptLines(line).Arg1);
    if (!target.empty() && target[0] == '@') return modPlotEvent_Gosub(slot, line);
    if (UCaseAscii(target) == "RETURN") {
      const std::int32_t back = modPlotEvent_Private_Pop(slot);
      if (back != 0) ScriptEvents(slot).CurrentLine = back;
      return -1;
    }
    const std::int32_t label = Find_Label(slot, UCaseAscii(target));
    if (label == 0) return 0;
    ScriptEvents(slot).CurrentLine = label;
    return -1;
  });
}

std::int16_t modPlotEvent_Gosub(std::int16_t slot, std::int32_t line) {
  return Guard<std::int16_t>("modPlotEvent_Gosub", 0, [&]() -> std::int16_t {
    std::string name = UCaseAscii(TrimBlanks(ScriptLines(line).Arg1));
    if (!name.empty() && name[0] == '@') name.erase(0, 1);
    const std::int32_t label = Find_Label(slot, name);
    if (label == 0) return 0;
    // A call past a full stack could never return, and each one after it
    // would fail again: such a script calls without end, so it ends here.
    if (ScriptEvents(slot).GosubDepth >= kStackTop) {
      g_end_reason = "more than " + std::to_string(kStackTop) + " GOSUB calls open : " + ScriptLines(line).Text;
      return -1;
    }
    modPlotEvent_Private_Push(slot, Add32(line, 1));
    ScriptEvents(slot).CurrentLine = label;
    return -1;
  });
}

void modPlotEvent_Private_Push(std::int16_t slot, std::int32_t return_line) {
  Guard("modPlotEvent_Private_Push", [&] {
    ScriptEvent& e = ScriptEvents(slot);
    e.GosubDepth = Add16(e.GosubDepth, 1);
    // A push past the top stores nothing but still counts, so the calls
    // beyond it return nowhere.
    if (e.GosubDepth < 0 || e.GosubDepth > kStackTop) RaiseError(ErrorKind::SubscriptOutOfRange);
    e.GosubStack[static_cast<std::size_t>(e.GosubDepth)] = return_line;
  });
}

std::int32_t modPlotEvent_Private_Pop(std::int16_t slot) {
  return Guard<std::int32_t>("modPlotEvent_Private_Pop", 0, [&]() -> std::int32_t {
    ScriptEvent& e = ScriptEvents(slot);
    const std::int16_t depth = e.GosubDepth;
    if (depth < 1 || depth > kStackTop) {
      // No return line: the event keeps its place after the RETURN instead
      // of being sent to a line that does not exist.
      if (depth > 0) e.GosubDepth = static_cast<std::int16_t>(depth - 1);
      g_stopped = true;
      RaiseError(ErrorKind::SubscriptOutOfRange);
    }
    e.GosubDepth = static_cast<std::int16_t>(depth - 1);
    return e.GosubStack[static_cast<std::size_t>(depth)];
  });
}

std::int16_t modPlotEvent_IfEquals(std::int16_t slot, std::int32_t line, std::int16_t mode) {
  return Guard<std::int16_t>("modPlotEvent_IfEquals", 0, [&]() -> std::int16_t {
    const std::string left = ScriptLines(line).Arg2;
    const std::string right = ScriptLines(line).Arg3;
    const std::int32_t a = modPlotEvent_Evaluate(slot, left);
    const std::int32_t b = modPlotEvent_Evaluate(slot, right);
    const bool holds = mode == 0 ? a == b : mode == 1 ? a > b : a < b;
    if (!holds) return 0;
    // A missing label still counts as taken: the event goes on after the line.
    modPlotEvent_Goto(slot, line);
    return -1;
  });
}

void modPlotEvent_Log(std::int16_t slot, std::int32_t line) {
  Guard("modPlotEvent_Log", [&] {
    const std::int32_t v = modPlotEvent_Evaluate(slot, ScriptLines(line).Arg1);
    ScriptEvent& e = ScriptEvents(slot);
    e.LogLines = v != 0 ? -1 : 0;
    Add_Log("Event Note : " + e.Name + " : Logging is " + (e.LogLines != 0 ? "True" : "False"));
  });
}
