#include "shell/test_controls.h"

#ifdef TM_TEST_CONTROLS

#include <csignal>
#include <cstdlib>
#include <string>

#include "base/numbers.h"
#include "base/text.h"
#include "platform/console_input.h"
#include "platform/save_journal.h"
#include "platform/timers.h"

namespace {

// TARROWMERE_KILL_AT_SAVE_STEP=N kills the process at step N of the next world
// save (0 before its journal, k before its k-th rename), as a power cut or
// `kill -9` would.
void Install_Save_Kill_Step() {
  const char* text = std::getenv("TARROWMERE_KILL_AT_SAVE_STEP");
  if (!text || !IsNumeric(text)) return;
  const double step = ParseNumber(text);
  if (step < 0 || step > 1000 || step != static_cast<double>(static_cast<long>(step))) return;
  platform::SetJournalStepHook([step = static_cast<std::size_t>(step)](std::size_t at) {
    if (at == step) std::raise(SIGKILL);
    return true;
  });
}

// "advance SECONDS": that much time passes at once, every timer tick falling
// due meanwhile runs in order; the reply line tells the test it is done.
void Advance_Command(const std::string& args) {
  const std::string text = TrimBlanks(args);
  if (!IsNumeric(text) || ParseNumber(text) <= 0 || ParseNumber(text) > 86400.0 * 31) {
    platform::ConsolePrint("advance: give the seconds to let pass (0 < SECONDS <= 2678400)");
    return;
  }
  platform::Advance_Time(ParseNumber(text));
  platform::ConsolePrint("Time advanced by " + text + " s");
}

}  // namespace

void Install_Test_Controls() {
  Install_Save_Kill_Step();
  platform::RegisterConsoleCommand("advance", "advance SECONDS: let time pass at once (test build only)",
                                   Advance_Command);
}

bool Test_Controls_Built() { return true; }

#else

void Install_Test_Controls() {}

bool Test_Controls_Built() { return false; }

#endif
