#include "scripts/script_variables.h"

#include "base/error_guard.h"
#include "base/text.h"
#include "scripts/script_records.h"

std::int32_t modPlotEvent_Get_Variable_Index(std::int16_t slot, const std::string& name) {
  return Guard<std::int32_t>("modPlotEvent_Get_Variable_Index", 0, [&]() -> std::int32_t {
    if (name.size() == 4 && UCaseAscii(name.substr(0, 3)) == "ARG" && name[3] >= '0' && name[3] <= '9')
      return -100 - (name[3] - '0');
    const std::int32_t first = ScriptEvents(slot).FirstLine;
    const std::string key = UCaseAscii(TrimBlanks(name));
    for (int i = first >= 1 ? first : 1; i <= ScriptLines.Upper(); ++i) {
      const ScriptLine& l = ScriptLines(i);
      if (l.InUse != 0 && l.EventSlot == slot && l.Opcode == ScriptOpcode::DIM && UCaseAscii(TrimBlanks(l.Arg1)) == key)
        return i;
    }
    return 0;
  });
}
