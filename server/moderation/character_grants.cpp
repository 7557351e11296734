#include "moderation/character_grants.h"

#include "core/log/stub_trace.h"

// Stand-ins until the character grants, deity and wipes issue: no character is changed; each
// only leaves its name in the trace.
void modMisc_Clear_Stats(std::int16_t) { Stub_Trace("modMisc_Clear_Stats"); }
void modMisc_Attune(std::int16_t, const std::string&) { Stub_Trace("modMisc_Attune"); }
void modMisc_ImageType_Change(std::int16_t, const std::string&) { Stub_Trace("modMisc_ImageType_Change"); }
void modMisc_Stop_Tame(std::int16_t, const std::string&) { Stub_Trace("modMisc_Stop_Tame"); }
