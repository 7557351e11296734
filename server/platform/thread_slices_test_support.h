// What the tests of the threads' time slices read of the calling thread.
#pragma once

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

// The kernel's sched_attr as sched_getattr fills it.
struct Sched_Attr {
  std::uint32_t size;
  std::uint32_t policy;
  std::uint64_t flags;
  std::int32_t nice;
  std::uint32_t priority;
  std::uint64_t runtime;
  std::uint64_t deadline, period;
  std::uint32_t utilMin, utilMax;
};

inline Sched_Attr Own_Sched_Attr() {
  Sched_Attr a{};
  EXPECT_EQ(syscall(SYS_sched_getattr, 0, &a, sizeof a, 0), 0);
  return a;
}
