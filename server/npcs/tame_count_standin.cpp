#include "npcs/tame_count_standin.h"

#include "core/log/stub_trace.h"

// Stand-in until the tames issue: it counts no tames and only leaves its name in the trace.
std::int16_t modTame_Count(std::int32_t) {
  Stub_Trace("modTame_Count");
  return 0;
}
