#include "items/item_requests.h"

#include "core/log/stub_trace.h"

void modItem_Set_Carried_Writing(std::int16_t, std::int16_t, const std::string&, std::int32_t) {
  Stub_Trace("modItem_Set_Writing");
}
