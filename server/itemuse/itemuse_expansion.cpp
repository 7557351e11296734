#include "itemuse/itemuse_expansion.h"

#include "core/log/stub_trace.h"

// Stand-ins until the use-on-another-player, fishing and item-use expansion issue: they copy and write nothing.
void modItemUse_Calc_SubTypes() { Stub_Trace("modItemUse_Calc_SubTypes"); }
void modItemUse_Export() { Stub_Trace("modItemUse_Export"); }
