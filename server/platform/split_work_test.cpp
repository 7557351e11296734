#include "platform/split_work.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Rounds follow one another at once, some with more parts than threads and
// some with fewer: a helper still looking for work of the last round must
// never take a part of the next one, and no part may be run twice or missed.
TEST(SplitWorkTest, EveryPartRunsOnceInEveryRoundAndTheCallWaitsForAll) {
  for (int round = 0; round < 2000; ++round) {
    const std::size_t parts = 1 + static_cast<std::size_t>(round % 9);
    std::vector<std::atomic<int>> runs(parts);
    std::atomic<int> running{0};
    platform::Split_Work(parts, [&](std::size_t k) {
      ++running;
      runs[k].fetch_add(1);
      --running;
    });
    EXPECT_EQ(running.load(), 0);
    for (std::size_t k = 0; k < parts; ++k) ASSERT_EQ(runs[k].load(), 1) << "round " << round << " part " << k;
  }
}

TEST(SplitWorkTest, RangesCoverTheWholeCountInAlignedStretches) {
  struct Case {
    std::size_t count, align;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{5, 64}, Case{2001, 64}, Case{4004001, 4096}, Case{17, 16}}) {
    std::mutex m;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    platform::Split_Range(c.count, c.align, [&](std::size_t first, std::size_t last) {
      std::lock_guard lock(m);
      ranges.emplace_back(first, last);
    });
    std::sort(ranges.begin(), ranges.end());
    std::size_t at = 0;
    for (const auto& [first, last] : ranges) {
      EXPECT_EQ(first, at) << c.count;
      EXPECT_EQ(first % c.align, 0U) << c.count;
      EXPECT_LT(first, last) << c.count;
      at = last;
    }
    EXPECT_EQ(at, c.count);
    EXPECT_LE(ranges.size(), 4 * (platform::Split_Helpers() + 1));
  }
}

TEST(SplitWorkTest, PartsRunOnMoreThanOneThreadWhereThereAreHelpers) {
  if (platform::Split_Helpers() == 0) GTEST_SKIP() << "one core";
  std::mutex m;
  std::set<std::thread::id> threads;
  std::atomic<int> waiting{0};
  const int parts = static_cast<int>(platform::Split_Helpers()) + 1;
  // Each part waits (a bounded while) for another to start, so one thread cannot take them all.
  platform::Split_Work(static_cast<std::size_t>(parts), [&](std::size_t) {
    {
      std::lock_guard lock(m);
      threads.insert(std::this_thread::get_id());
    }
    ++waiting;
    for (int spin = 0; spin < 2'000'000 && waiting.load() < 2; ++spin) std::this_thread::yield();
  });
  EXPECT_GE(threads.size(), 2U);
}

}  // namespace
