// The faction table; it stays empty until faction.dat is read.
#include "modes/factions.h"

#include <algorithm>

#include "base/error_guard.h"
#include "core/log/stub_trace.h"
#include "core/settings/settings.h"
#include "players/player_record.h"

CheckedTable<FactionRecord> Factions(1);

// Stand-ins until the factions issue: each only leaves its name in the trace.
void modFaction_Init() { Stub_Trace("modFaction_Init"); }
void modFaction_Save() { Stub_Trace("modFaction_Save"); }
void modFaction_Process() { Stub_Trace("modFaction_Process"); }
void modFaction_Destroy(std::int32_t, bool) { Stub_Trace("modFaction_Destroy"); }
// Stand-in until the factions issue: no faction claims land yet; it only leaves its name in the trace.
void modFaction_Land_Claim(std::int16_t) { Stub_Trace("modFaction_Land_Claim"); }

bool modFaction_Is_Troop(std::int16_t n) {
  return n != 0 && std::find(Settings.FactionTroops.begin(), Settings.FactionTroops.end(), n) != Settings.FactionTroops.end();
}

// Stand-in until the factions issue: the leader is rank 1 and everyone else unlisted (32000); it leaves its name in the trace.
std::int16_t modFaction_Get_Rank(std::int16_t slot) {
  Stub_Trace("modFaction_Get_Rank");
  return Guard<std::int16_t>("modFaction_Get_Rank", 32000, [&]() -> std::int16_t {
    const PlayerRecord& p = Player.at(slot);
    if (p.FactionID <= 0 || p.FactionID > Factions.Upper()) return 32000;
    return Factions.at(p.FactionID).LeaderUUID == p.UUID ? 1 : 32000;
  });
}
