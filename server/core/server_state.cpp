/*
 * Defines the shared run-state globals, all starting at 0. Server_State_Init puts every one of
 * them back to 0, so a restart or a test begins from cleared flags and counters.
 */
#include "core/server_state.h"

std::int16_t FormLoaded = 0;
std::int16_t flgEndProgram = 0;
std::int16_t ExitWithoutSave = 0;
std::int16_t AutoRestart = 0;
std::int16_t Timer2Busy = 0;
std::int16_t Timer3Busy = 0;
std::int16_t Timer4Busy = 0;
std::int16_t Timer5Busy = 0;
std::int32_t TotalPacketCount = 0;
std::int32_t PacketsPerSecondMax = 0;
std::int16_t ReloadSettingsRequest = 0;
std::int16_t RestartPending = 0;
std::int16_t RestartCountdown = 0;

void Server_State_Init() {
  FormLoaded = 0;
  flgEndProgram = 0;
  ExitWithoutSave = 0;
  AutoRestart = 0;
  Timer2Busy = Timer3Busy = Timer4Busy = Timer5Busy = 0;
  TotalPacketCount = 0;
  PacketsPerSecondMax = 0;
  ReloadSettingsRequest = 0;
  RestartPending = 0;
  RestartCountdown = 0;
}
