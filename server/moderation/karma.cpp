#include "moderation/karma.h"

#include "core/log/stub_trace.h"

// Stand-ins until the character grants, deity and karma issue: each only leaves its name in the trace.
void modMisc_Karma(std::int16_t, const std::string&) { Stub_Trace("modMisc_Karma"); }
