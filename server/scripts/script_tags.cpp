/*
 * Draws random candidate tags and reserves the first one that no loaded line's tag argument
 * evaluates to. Each candidate is checked by evaluating Arg13 of every in-use line in the context
 * of the event that owns that line. A flag is raised for the length of each check so that the
 * expression code can ask whether a search is running. A tag that is found is reserved by adding a
 * FREETAG line to the requesting event, with the number passed as the last argument of
 * modPlotEvent_Add_Line.
 */
#include "scripts/script_tags.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/limited_log.h"
#include "core/log/log.h"
#include "platform/random.h"
#include "scripts/script_compiler.h"
#include "scripts/script_expressions.h"
#include "scripts/script_records.h"

namespace {

// This many draws are made before the search gives up and answers 0.
constexpr int kAttempts = 101;
bool g_searching = false;

// The destructor clears the flag when the check's scope is left, including by an exception, so a
// failed evaluation cannot leave the flag raised.
struct SearchFlag {
  SearchFlag() { g_searching = true; }
  ~SearchFlag() { g_searching = false; }
  SearchFlag(const SearchFlag&) = delete;
  SearchFlag& operator=(const SearchFlag&) = delete;
};

// True when a loaded line's tag argument gives the candidate right now.
bool Named_By_A_Line(std::int32_t candidate) {
  for (int i = 1; i <= ScriptLines.Upper(); ++i) {
    const ScriptLine& l = ScriptLines(i);
    if (l.InUse == 0 || l.Arg13.empty()) continue;
    const std::int16_t owner = l.EventSlot;
    const std::string tag = l.Arg13;  // a copy: the evaluation may not keep the line in place
    if (modPlotEvent_Evaluate(owner, tag) == candidate) return true;
  }
  return false;
}

}  // namespace

bool modPlotEvent_Tag_Search_Running() { return g_searching; }

std::int32_t modPlotEvent_Get_Free_Tag(std::int16_t slot) {
  return Guard<std::int32_t>("modPlotEvent_Get_Free_Tag", 0, [&]() -> std::int32_t {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      const std::int32_t candidate = CInt32(platform::Rnd() * 2000000.0 + 1.0);
      bool taken = false;
      {
        // The flag covers only the check, not the reserving Add_Line call below.
        const SearchFlag searching;
        taken = Named_By_A_Line(candidate);
      }
      if (taken) continue;
      modPlotEvent_Add_Line(slot, "<FREE TAG>", ScriptOpcode::FREETAG, "", 0, "", "", "", "", std::to_string(candidate));
      return candidate;
    }
    Add_Log_Once("WARNING_modPlotEvent_Get_Free_Tag : could not get a unique tag");
    return 0;
  });
}
