// How the event loop and the worker threads share the cores. The loop must
// get a core the moment a message arrives, even while password hashes fill
// every core the server is given. Linux's scheduler lets the thread it picked
// run out its slice, a few milliseconds, before a thread that wakes may take
// the core, and a lower priority only shrinks that thread's share, not the
// wait; a thread that wakes with a shorter slice of its own is let in at once
// (kernels from 6.12 on). So the loop asks for the shortest slice and the
// workers keep the default one, niced. Neither needs any rights; an older
// kernel ignores the slices, and a refusal changes nothing.
#pragma once

namespace platform {

// The calling thread (the loop) asks for the shortest slice. Its nice value
// and scheduling class stay what the server was started with.
void Take_Short_Slice();

// The calling thread (a worker) goes back to the default slice, whatever it
// inherited from the thread that started it, and raises its nice value to nice.
void Yield_To_The_Loop(int nice);

}  // namespace platform
