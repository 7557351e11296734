#include "itemuse/itemuse_services.h"

#include "core/log/stub_trace.h"

// Stand-ins until the use-on-another-player, fishing and item-use expansion issue: each leaves its name in the trace.
std::int16_t modItemUse_Fish(std::int16_t, std::int32_t, std::int16_t, std::int16_t, std::int16_t) {
  Stub_Trace("modItemUse_Fish");
  return 2;
}
