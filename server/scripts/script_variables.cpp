/*
 * Resolves script names to storage. An event's locals are its DIM lines in the shared line pool,
 * start arguments map to negative codes, and globals are entries of ScriptGlobals found by exact
 * name.
 */
#include "scripts/script_variables.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "scripts/script_names.h"
#include "scripts/script_records.h"

std::int32_t modPlotEvent_Get_Variable_Index(std::int16_t slot, const std::string& name) {
  return Guard<std::int32_t>("modPlotEvent_Get_Variable_Index", 0, [&]() -> std::int32_t {
    // ARG3 gives -103. This is tested before the DIM search, so a DIM named ARG3 can never be
    // found through here.
    if (Script_Is_Argument(name)) return -100 - (name[3] - '0');
    const std::int32_t first = ScriptEvents(slot).FirstLine;
    const std::string key = UCaseAscii(TrimBlanks(name));
    // The scan starts at FirstLine, or at 1 when that is 0 or below; lines of other events are
    // skipped by the EventSlot test, not by range.
    for (int i = first >= 1 ? first : 1; i <= ScriptLines.Upper(); ++i) {
      const ScriptLine& l = ScriptLines(i);
      if (l.InUse != 0 && l.EventSlot == slot && l.Opcode == ScriptOpcode::DIM && Script_Name_Is(l.Arg1, key))
        return i;
    }
    return 0;
  });
}

std::int32_t modPlotEvent_Get_Global_Variable_Index(const std::string& name) {
  return Guard<std::int32_t>("modPlotEvent_Get_Global_Variable_Index", 0, [&]() -> std::int32_t {
    const std::string key = UCaseAscii(TrimBlanks(name));
    for (int i = ScriptGlobals.Lower(); i <= ScriptGlobals.Upper(); ++i) {
      const ScriptGlobal& g = ScriptGlobals(i);
      // A plain equality is enough because stored names are kept trimmed and upper-cased, and the
      // key is normalised the same way.
      if (g.InUse != 0 && g.Name == key) return i;
    }
    return 0;
  });
}
