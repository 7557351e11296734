// A few threads for work that touches no game state and would stall the loop
// (password hashing). The work runs on a worker; its answer is handed back on
// the event loop, where game state may be touched again.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Runs work on a worker thread, then posts done to the event loop. Work must
// only touch what it was given; done runs on the loop like any other event.
// An exception out of work is logged there and done is still run.
void Submit_Work(std::function<void()> work, std::function<void()> done);

// Starts the workers now instead of at the first submit: for a caller whose
// first submit comes at a moment the loop must not wait for thread starts
// (the first world save).
void Start_Workers();
// Work submitted whose done has not run yet.
std::size_t Work_Outstanding();

// The number of worker threads (started by Start_Workers or on the first submit).
std::size_t Worker_Count();

}  // namespace platform
