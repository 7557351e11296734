// Character upkeep is not built yet. Each entry leaves its name in the
// start-up trace, so the server runs end to end; of the pass over the slots
// only the death test stands, so a death no one announced is still told and
// resurrected. Filled in with its subsystem.
#include "players/player_upkeep.h"

#include "core/log/stub_trace.h"
#include "players/life.h"
#include "players/player_record.h"

void modPlayer_Process_Players() {
  Stub_Trace("modPlayer_Process_Players");
  for (int slot = 1; slot <= Player.Upper(); ++slot) {
    const PlayerRecord& p = PlayerAt(slot);
    if (p.InUse != 0 && p.InWorld != 0) modPlayer_Death_Test(static_cast<std::int16_t>(slot));
  }
}
void modPlayer_Idle_Land_Check() { Stub_Trace("modPlayer_Idle_Land_Check"); }
