/*
 * Defines the shared script tables and counters that the header declares, each table constructed
 * with 1.
 */
#include "scripts/script_records.h"

CheckedTable<ScriptLine> ScriptLines(1);
CheckedTable<ScriptEvent> ScriptEvents(1);
CheckedTable<ScriptGlobal> ScriptGlobals(1);
CheckedTable<ChatRecording> ChatRecordings(1);
std::int16_t ChatRecordingCount = 0;
bool ScriptTablesMade = false;
