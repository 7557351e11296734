#include "scripts/monster_commands.h"

#include "core/log/stub_trace.h"

// Stand-ins until the script monster and player commands issue: each only leaves its name in the trace,
// and a test never holds.

void modPlotEvent_MonsterAdd(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MonsterAdd"); }
void modPlotEvent_MonsterGoto(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MonsterGoto"); }
void modPlotEvent_MonsterRemove(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MonsterRemove"); }
void modPlotEvent_MonsterChat(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MonsterChat"); }
void modPlotEvent_MonsterCount(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MonsterCount"); }
void modPlotEvent_MonsterAquire(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MonsterAquire"); }
void modPlotEvent_MonsterIgnoreAll(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MonsterIgnoreAll"); }
void modPlotEvent_MonsterAttackable(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MonsterAttackable"); }
void modPlotEvent_MonsterLocation(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MonsterLocation"); }
void modPlotEvent_MonsterFollow(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MonsterFollow"); }
void modPlotEvent_MonsterNewHome(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MonsterNewHome"); }
void modPlotEvent_MonsterGetShop(std::int16_t, std::int32_t) { Stub_Trace("modPlotEvent_MonsterGetShop"); }
std::int16_t modPlotEvent_IfMonsterExist(std::int16_t, std::int32_t, std::int16_t) {
  Stub_Trace("modPlotEvent_IfMonsterExist");
  return 0;
}
std::int16_t modPlotEvent_IfMonsterAt(std::int16_t, std::int32_t, std::int16_t) {
  Stub_Trace("modPlotEvent_IfMonsterAt");
  return 0;
}
std::int16_t modPlotEvent_IfMonsterHasItem(std::int16_t, std::int32_t, std::int16_t) {
  Stub_Trace("modPlotEvent_IfMonsterHasItem");
  return 0;
}
