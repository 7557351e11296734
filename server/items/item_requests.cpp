#include "items/item_requests.h"

#include "core/log/stub_trace.h"

// Stand-in until the PK change, repairs, writing, first aid and warps issue: nothing is written; it only leaves its name in the trace.
void modItem_Set_Carried_Writing(std::int16_t, std::int16_t, const std::string&, std::int32_t) {
  Stub_Trace("modItem_Set_Carried_Writing");
}
