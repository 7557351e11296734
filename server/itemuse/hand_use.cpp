#include "itemuse/hand_use.h"

#include <string>

#include "core/log/stub_trace.h"

// Stand-in until the item-use kinds, products and locks issue: it leaves its name and the item in the trace and answers 1.
std::int32_t modItemUse_Hand_On_Map_Item(std::int16_t, std::int32_t item, std::int16_t, std::int16_t, std::int16_t) {
  Stub_Trace(std::string("modItemUse_Hand_On_Map_Item: ").append(std::to_string(item)).c_str());
  return 1;
}
