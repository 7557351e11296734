// The tame owner table; it stays empty until tame.dat is read.
#include "npcs/tames.h"

#include "base/error_guard.h"
#include "core/log/stub_trace.h"
#include "monsters/monster_record.h"

CheckedTable<TameOwner> TameOwners(1);

// Stand-ins until the tames issue: tame.dat is not read, but the monster table it fills is made here; each leaves its name in the trace.
void modTame_Init() {
  Stub_Trace("modTame_Init");
  modMonster_Init_Monsters();
}
void modTame_Save() { Stub_Trace("modTame_Save"); }
void modTame_Spend_Exp() { Stub_Trace("modTame_Spend_Exp"); }

std::int32_t modTame_Get_UUID(std::int32_t UUID) {
  return Guard<std::int32_t>("modTame_Get_UUID", 0, [&]() -> std::int32_t {
    for (int i = 1; i <= TameOwners.Upper(); ++i) {
      const TameOwner& t = TameOwners.at(i);
      if (t.Active != 0 && t.OwnerUUID == UUID) return i;
    }
    return 0;
  });
}
// Stand-ins until the tames issue: each only leaves its name (and the message) in the trace.
void modTame_Delete(std::int32_t) { Stub_Trace("modTame_Delete"); }
void modTame_Clean_All(std::int32_t) { Stub_Trace("modTame_Clean_All"); }
void modTame_Send_Msg(std::int16_t, const std::string& text) {
  Stub_Trace(std::string("modTame_Send_Msg: ").append(text).c_str());
}

// Stand-ins until the tames issue: the monster stays wild; each only leaves its name in the trace.
void modTame_Add(std::int16_t, std::int16_t) { Stub_Trace("modTame_Add"); }
void modTame_Rebel(std::int16_t, std::int16_t) { Stub_Trace("modTame_Rebel"); }
