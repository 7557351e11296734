// Treasure groups are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "monsters/treasure.h"

#include "core/log/stub_trace.h"

void modTreasure_Init() { Stub_Trace("modTreasure_Init"); }
// No group has an entry yet, so no item belongs to one.
bool modTreasure_In_Group(std::int16_t, std::int16_t) {
  Stub_Trace("modTreasure_In_Group");
  return false;
}
// No group has an entry yet, so nothing drops.
std::int32_t modTreasure_Drop(std::int16_t, std::int16_t, std::int16_t, std::int16_t, bool) {
  Stub_Trace("modTreasure_Drop");
  return 0;
}
// No group exists yet, so no name matches one.
std::int16_t modTreasure_ID(const std::string&) {
  Stub_Trace("modTreasure_ID");
  return -1;
}
