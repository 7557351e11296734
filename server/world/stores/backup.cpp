// Backups are not built yet. Each entry only leaves its name in the
// start-up trace, so the server runs end to end; filled in with its subsystem.
#include "world/stores/backup.h"

#include "core/log/stub_trace.h"

void modWorld_Auto_Backup() { Stub_Trace("modWorld_Auto_Backup"); }
