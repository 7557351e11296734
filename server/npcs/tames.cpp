// Tames are not built yet: the owner table stays empty and each entry only
// leaves its name in the start-up trace; filled in with its subsystem.
#include "npcs/tames.h"

#include "base/error_guard.h"
#include "core/log/stub_trace.h"

CheckedTable<TameOwner> TameOwners(1);

void modTame_Init() { Stub_Trace("modTame_Init"); }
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
void modTame_Delete(std::int32_t) { Stub_Trace("modTame_Delete"); }
void modTame_Clean_All(std::int32_t) { Stub_Trace("modTame_Clean_All"); }
