// Stopping the server: the close request, the staged stop and the unload.
#pragma once

// The close request (console "exit", SIGTERM, SIGINT, the restart countdown):
// sets flgEndProgram; refused while the world tick runs (the next Timer1 tick
// then stops the server), otherwise the unload runs at once. True when it ran.
bool Request_Close();
// Timer1's stop: the timers one by one, then the unload.
void Staged_Stop();
// Takes every character out of the world, closes the connections, saves every
// store (unless ExitWithoutSave) and ends the event loop.
void Form_Unload();
// Whether the unload ran, and the process's exit status after it.
bool Program_Ended();
int Program_Exit_Status();
void Shutdown_Init();
