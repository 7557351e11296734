// The console's run state: what start-up, the timers and shut-down share.
// Flags hold -1 for true and 0 for false.
#pragma once

#include <cstdint>

extern std::int16_t FormLoaded;
extern std::int16_t flgEndProgram;
extern std::int16_t ExitWithoutSave;
extern std::int16_t AutoRestart;
extern std::int16_t Timer2Busy;
extern std::int16_t Timer3Busy;
extern std::int16_t Timer4Busy;
extern std::int16_t Timer5Busy;
extern std::int32_t TotalPacketCount;
extern std::int32_t PacketsPerSecondMax;
// Connection of a player who asked for a settings reload; 0 none.
extern std::int16_t ReloadSettingsRequest;
// The automatic restart countdown.
extern std::int16_t RestartPending;
extern std::int16_t RestartCountdown;

// Exit status of the process after an automatic restart, so a service manager
// can tell it from an operator's stop (0) and start the server again.
constexpr int kExitAutoRestart = 3;
// Exit status when start-up could not complete.
constexpr int kExitStartupFailed = 1;
// Exit status when the stop's world save did not complete: the play since
// the last completed save is lost, and a service manager must see it.
constexpr int kExitFinalSaveFailed = 4;

// Fresh start of every flag and counter above (FormLoaded included, for tests).
void Server_State_Init();
