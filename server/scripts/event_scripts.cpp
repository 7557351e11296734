#include "scripts/event_scripts.h"

#include "base/error_guard.h"
#include "scripts/event_lifecycle.h"
#include "scripts/script_records.h"

void modPlotEvent_Init() {
  Guard("modPlotEvent_Init", [] {
    if (ScriptTablesMade) return;
    ScriptLines.Redim(100, false);
    ScriptEvents.Redim(5, false);
    ChatRecordings.Redim(5, false);
    ScriptGlobals.Redim(5, false);
    ChatRecordingCount = 0;
    ScriptTablesMade = true;
  });
  // Start-up reads the settings before the items and animations, whose names
  // a script resolves as it compiles: the events it named start only now.
  modPlotEvent_Run_Waiting_Starts();
}

void modPlotEvent_Reset() {
  ScriptLines.Redim(0, false);
  ScriptEvents.Redim(0, false);
  ChatRecordings.Redim(0, false);
  ScriptGlobals.Redim(0, false);
  ChatRecordingCount = 0;
  ScriptTablesMade = false;
  modPlotEvent_Forget_Waiting_Starts();
}
