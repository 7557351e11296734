#include "itemuse/itemuse_services.h"

#include "core/log/stub_trace.h"

// Stand-ins until the container actions, vendors and slot machines issue: each leaves its name in the trace.
void modItemUse_Vendor(std::int16_t, std::int32_t, std::int32_t) { Stub_Trace("modItemUse_Vendor"); }
void modItemUse_Hand_On_Vendor(std::int16_t, std::int32_t) { Stub_Trace("modItemUse_Hand_On_Vendor"); }
void modItemUse_Secret_Door(std::int16_t, std::int32_t) { Stub_Trace("modItemUse_Secret_Door"); }
void modItemUse_Disp_Keycode(std::int16_t, std::int16_t, const clsPktuseItem&) {
  Stub_Trace("modItemUse_Disp_Keycode");
}
std::int16_t modItemUse_PickLock_UseID(std::int16_t, std::int32_t, std::int32_t) {
  Stub_Trace("modItemUse_PickLock_UseID");
  return 0;
}

// Stand-ins until the use-on-another-player, fishing and item-use expansion issue: each leaves its name in the trace.
std::int16_t modItemUse_Fish(std::int16_t, std::int32_t, std::int16_t, std::int16_t, std::int16_t) {
  Stub_Trace("modItemUse_Fish");
  return 2;
}
