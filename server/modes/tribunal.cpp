// The tribunal is not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "modes/tribunal.h"

#include "core/connections/client_record.h"
#include "core/log/stub_trace.h"
#include "core/settings/settings.h"
#include "players/player_record.h"

void modTribunal_Init() { Stub_Trace("modTribunal_Init"); }
void modTribunal_Save() { Stub_Trace("modTribunal_Save"); }

BoundedArray<std::int32_t, 1, 5> TribunalMembers;

// Only the flags are read until the tribunal itself is built.
bool modTribunal_Is_Member(std::int16_t index) {
  if (Settings.TRIBUNALRULES == 0) return false;
  const ClientRecord& c = ClientAt(index);
  if (c.PlayerIndex < 1) return false;
  const PlayerRecord& p = PlayerAt(c.PlayerIndex);
  return p.Tribunal != 0 || p.Admin != 0 || p.SuperAdmin != 0;
}
// The tribunal keeps no list yet.
void modTribunal_Add_MonsterSpawn(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int32_t) {
  Stub_Trace("modTribunal_Add_MonsterSpawn");
}
