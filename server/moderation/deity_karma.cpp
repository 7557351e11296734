#include "moderation/deity_karma.h"

#include "core/log/stub_trace.h"

// Stand-in until the character grants, deity and wipes issue: nobody pays karma yet; it only
// leaves its name in the trace.
bool modMisc_Deity_Karma_Use(std::int16_t, std::int16_t) {
  Stub_Trace("modMisc_Deity_Karma_Use");
  return Deity_Karma_Stand_In_Answer;
}

// Stand-in until the character grants, deity and wipes issue: nothing is shown or changed; it
// only leaves its name in the trace.
void modMisc_Gawd(std::int16_t, const std::string&) { Stub_Trace("modMisc_Gawd"); }
void modMisc_Deity(std::int16_t, const std::string&) { Stub_Trace("modMisc_Deity"); }
