#include "itemuse/item_use_calls.h"

#include "core/log/stub_trace.h"

// Stand-ins until the item-use kinds, products and locks issue: each leaves its name in the trace and answers 1.
std::int32_t modItemUse_Player_Item_On_Map_Item(std::int16_t, std::int32_t, std::int32_t, std::int16_t,
                                                const clsPktuseItem&) {
  Stub_Trace("modItemUse_Player_Item_On_Map_Item");
  return 1;
}
std::int32_t modItemUse_Player_Item_On_Map(std::int16_t, std::int32_t, std::int16_t, std::int16_t, std::int16_t) {
  Stub_Trace("modItemUse_Player_Item_On_Map");
  return 1;
}
std::int32_t modItemUse_Player_Item_On_Player_Item(std::int16_t, std::int32_t, std::int32_t, std::int16_t,
                                                   const clsPktuseItem&) {
  Stub_Trace("modItemUse_Player_Item_On_Player_Item");
  return 1;
}
std::int32_t modItemUse_Hand_On_Player_Item(std::int16_t, std::int32_t, std::int16_t, const clsPktuseItem&,
                                            std::int16_t, std::int16_t) {
  Stub_Trace("modItemUse_Hand_On_Player_Item");
  return 1;
}
// Stand-in until the container actions, vendors and slot machines issue: it leaves its name in the trace and answers 1.
std::int32_t modItemUse_Slot(std::int16_t, std::int32_t, std::int16_t, std::int16_t) {
  Stub_Trace("modItemUse_Slot");
  return 1;
}
// Stand-in until the use-on-another-player, fishing and item-use expansion issue: it leaves its name in the trace and answers 1.
std::int32_t modItemUse_Player_Item_On_Player(std::int16_t, std::int32_t, std::int16_t, std::int16_t) {
  Stub_Trace("modItemUse_Player_Item_On_Player");
  return 1;
}
