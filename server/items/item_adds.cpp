#include "items/item_adds.h"

#include "core/log/stub_trace.h"

void modItem_Add_To_RuneBag(std::int16_t, const ItemRecord&, bool) { Stub_Trace("modItem_Add_To_RuneBag"); }
