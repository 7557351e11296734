#include "shell/shutdown.h"

#include "core/log/log.h"
#include "core/server_state.h"
#include "modes/sieges.h"
#include "platform/console_model.h"
#include "platform/event_loop.h"
#include "platform/timers.h"
#include "shell/connection_unload.h"
#include "shell/store_savers.h"
#include "world/stores/backup.h"
#include "world/stores/world_save.h"
#include "world/world_state.h"

namespace {
bool g_ended = false;
int g_exit_status = 0;
}  // namespace

void Shutdown_Init() {
  g_ended = false;
  g_exit_status = 0;
}

bool Program_Ended() { return g_ended; }
int Program_Exit_Status() { return g_exit_status; }

bool Request_Close() {
  if (g_ended) return true;
  flgEndProgram = -1;
  if (World_Busy) {
    Add_Log("Close refused while the world is being processed; stopping after this tick.");
    return false;
  }
  Form_Unload();
  return true;
}

void Staged_Stop() {
  platform::SetTimerInterval(1, 0);
  // Timer1 runs this outside the world tick (the tick's end looks at the
  // stop), and no other pass hands the loop back half-way, so Timer2 to
  // Timer5 cannot be inside their work now; stop each in turn.
  for (int timer = 2; timer <= 5; ++timer) platform::SetTimerInterval(timer, 0);
  Request_Close();
}

void Form_Unload() {
  if (g_ended) return;
  g_ended = true;
  platform::Console().StatusBar1.SimpleText = "Shutting down...";
  for (int timer = 1; timer <= 5; ++timer) platform::SetTimerInterval(timer, 0);
  World_Running = 0;

  // The sieges end with the stop before anyone leaves: the members are saved
  // with their marks and fees, which come back to them at their next entry.
  // (An owner leaving now would otherwise end his siege as in play, and the
  // fees would be lost without a word.)
  modWar_End_At_Stop();
  Unload_Connections(ExitWithoutSave == 0);

  bool saveFailed = false;
  if (!ExitWithoutSave) {
    if (AutoRestart) WorldState.BackupSlot = static_cast<std::int16_t>(WorldState.BackupSlot >= 10 ? 1 : WorldState.BackupSlot + 1);
    Save_All_Stores();
    saveFailed = modWorld_Last_Save_Failed();
  }
  if (AutoRestart) {
    WorldState.BackupSlot = static_cast<std::int16_t>(WorldState.BackupSlot <= 1 ? 10 : WorldState.BackupSlot - 1);
    modWorld_Auto_Backup();
  }
  if (saveFailed) Add_Log("The final world save failed: the play since the last completed save is lost.");
  Add_Log(AutoRestart ? "Server stopped for the automatic restart." : "Server stopped.");
  // Whatever is still queued reaches the day's file before the process ends.
  Flush_Log();
  g_exit_status = saveFailed ? kExitFinalSaveFailed : AutoRestart ? kExitAutoRestart : 0;
  platform::SetTimerInterval(6, 0);
  platform::StopEventLoop();
}
