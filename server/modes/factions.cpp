// The faction table; it stays empty until faction.dat is read.
#include "modes/factions.h"

#include <algorithm>

#include "core/log/stub_trace.h"
#include "core/settings/settings.h"

CheckedTable<FactionRecord> Factions(1);

// Stand-ins until the factions issue: each only leaves its name in the trace.
void modFaction_Init() { Stub_Trace("modFaction_Init"); }
void modFaction_Save() { Stub_Trace("modFaction_Save"); }
void modFaction_Process() { Stub_Trace("modFaction_Process"); }
void modFaction_Destroy(std::int32_t, bool) { Stub_Trace("modFaction_Destroy"); }

bool modFaction_Is_Troop(std::int16_t n) {
  return n != 0 && std::find(Settings.FactionTroops.begin(), Settings.FactionTroops.end(), n) != Settings.FactionTroops.end();
}
