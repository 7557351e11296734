#include "platform/thread_slices.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

namespace {

// The kernel's sched_attr, which glibc does not declare.
struct SchedAttr {
  std::uint32_t size;
  std::uint32_t policy;
  std::uint64_t flags;
  std::int32_t nice;
  std::uint32_t priority;
  std::uint64_t runtime;  // for an ordinary thread: the slice it asks for in ns, 0 for the default
  std::uint64_t deadline;
  std::uint64_t period;
  std::uint32_t utilMin;
  std::uint32_t utilMax;
};

constexpr std::uint64_t kShortestSliceNs = 100'000;

// Sets the calling thread's slice and keeps the rest of its settings; only an
// ordinary or batch thread has a slice to set.
void Set_Slice(std::uint64_t runtime) {
  SchedAttr attr{};
  if (syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0) != 0) return;
  if (attr.policy != SCHED_OTHER && attr.policy != SCHED_BATCH) return;
  attr.size = sizeof attr;
  attr.flags = 0;
  attr.runtime = runtime;
  syscall(SYS_sched_setattr, 0, &attr, 0);
}

}  // namespace

void Take_Short_Slice() { Set_Slice(kShortestSliceNs); }

void Yield_To_The_Loop(int nice) {
  Set_Slice(0);
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), nice);
}

}  // namespace platform
