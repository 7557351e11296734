// Combat is not built yet: the call only leaves its name in the start-up trace.
#include "combat/armed_bonus.h"

#include "core/log/stub_trace.h"

void modPlayer_Calc_Armed_Bonus(std::int16_t) { Stub_Trace("modPlayer_Calc_Armed_Bonus"); }
