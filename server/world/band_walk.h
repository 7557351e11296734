// A walk of a layer column by column, split into bands of rows, one per
// thread of the split, with the results of the walk on one thread: each
// cell's step may reach a few rows up and down, so where two bands meet,
// their border rows are walked in the order the one-thread walk takes them.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include "platform/split_work.h"

// Columns from..to - 1 in bands of rows: band b walks rows first[b] to
// first[b + 1] - 1 of each column in turn with cells(b, x, y0, y1), for
// stretches of those rows. The upper band's last zone rows of column x wait
// until the lower band has done its first zone of column x - 1, and the
// lower band's first zone waits for the upper band's last zone of column x:
// with zone above the rows a step reaches, every step near a border sees its
// neighbours as the walk on one thread leaves them. Every band must be at
// least two zones high, and there may be no more bands than the split has threads.
template <class Cells>
void Band_Walk(const std::vector<int>& first, int zone, int from, int to, Cells&& cells) {
  struct Band {
    std::atomic<int> topDone{0}, bottomDone{0};  // columns whose first / last zone rows are done
  };
  const std::size_t bands = first.size() - 1;
  std::vector<Band> band(bands);
  platform::Split_Work(bands, [&](std::size_t b) {
    Band& me = band[b];
    const int top = first[b];
    const int bottom = first[b + 1];
    for (int x = from; x < to; ++x) {
      const int done = x - from + 1;
      if (b > 0) platform::Split_Wait(band[b - 1].bottomDone, done);
      cells(b, x, top, top + zone);
      me.topDone.store(done, std::memory_order_release);
      cells(b, x, top + zone, bottom - zone);
      if (b + 1 < bands) platform::Split_Wait(band[b + 1].topDone, done - 1);
      cells(b, x, bottom - zone, bottom);
      me.bottomDone.store(done, std::memory_order_release);
    }
  });
}
