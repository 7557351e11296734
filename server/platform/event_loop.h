// The server's one event loop: every socket event, timer tick, console
// command and signal runs on it, one at a time, on the main thread. Nothing
// the layer calls may let an exception escape into the loop.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace asio {
class io_context;
}

namespace platform {

asio::io_context& EventLoop();

// Runs the loop until StopEventLoop is called (from a callback or a signal).
// A stop asked for while the loop was not running (during start-up, say)
// makes the next run return at once.
void RunEventLoop();
void StopEventLoop();
// Fresh start: a stop that was asked for and never run out is forgotten.
void EventLoop_Init();

// Runs ready work until done() holds or the time limit passes; true when done()
// held. For start-up waits and for tests, which drive the loop themselves.
bool RunEventLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
// Runs whatever falls due during the period, then returns.
void RunEventLoopFor(std::chrono::milliseconds period);

// Runs the handlers that are ready now (sockets, timers, console, posted
// work), from inside a handler that hands the loop back for a moment, and
// returns how many ran. It ends once none is ready or the time limit has
// passed, so a flood cannot keep the caller from going on; a call made while
// one is already running, or after a stop was asked for, runs nothing.
std::size_t Run_Due_Events(std::chrono::milliseconds limit);

// Kept where long passes used to let the window run its events. Passes here
// run to completion, so this runs no game code: it only pushes out socket
// output that is waiting, and returns.
void Yield_Events();

}  // namespace platform
