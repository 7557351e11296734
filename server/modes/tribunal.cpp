#include "modes/tribunal.h"

#include "core/connections/client_record.h"
#include "core/log/stub_trace.h"
#include "core/settings/settings.h"
#include "players/player_record.h"

// Stand-ins until the tribunal issue: each only leaves its name in the trace.
void modTribunal_Init() { Stub_Trace("modTribunal_Init"); }
void modTribunal_Save() { Stub_Trace("modTribunal_Save"); }
// Stand-in until the tribunal members issue: only leaves its name in the trace.
void modTribunal_Process() { Stub_Trace("modTribunal_Process"); }

// Stand-in until the tribunal tasks issue: no task is ever filed.
CheckedTable<TribunalTask> TribunalTasks(1);

BoundedArray<std::int32_t, 1, 5> TribunalMembers;

// Stand-in until the tribunal issue: only the flags are read; it leaves its name in the trace.
bool modTribunal_Is_Member(std::int16_t index) {
  Stub_Trace("modTribunal_Is_Member");
  if (Settings.TRIBUNALRULES == 0) return false;
  const ClientRecord& c = ClientAt(index);
  if (c.PlayerIndex < 1) return false;
  const PlayerRecord& p = PlayerAt(c.PlayerIndex);
  return p.Tribunal != 0 || p.Admin != 0 || p.SuperAdmin != 0;
}
// Stand-in until the bought-spawns issue: the tribunal keeps no list yet; it only leaves its name in the trace.
void modTribunal_Add_MonsterSpawn(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int32_t) {
  Stub_Trace("modTribunal_Add_MonsterSpawn");
}
