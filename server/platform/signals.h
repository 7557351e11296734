// Signals as the console's own requests: SIGTERM and SIGINT ask the console
// to close (with every save), SIGHUP asks for the settings reload. The
// handlers run on the event loop, never inside the signal.
#pragma once

#include <functional>

namespace platform {

void SetCloseRequestHandler(std::function<void()> handler);
void SetReloadRequestHandler(std::function<void()> handler);

// Catches the signals until StopSignalHandling. Without a close-request
// handler a close request stops the event loop.
void StartSignalHandling();
void StopSignalHandling();

// Fresh start: signals no longer caught, no handlers.
void Signals_Init();

}  // namespace platform
