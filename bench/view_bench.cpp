// One step of a character among 100 characters who all see each other: the
// move check, the newly visible column to the mover and the mover's location
// to every viewer. The mover walks one cell right and back. Messages go to a
// counting tap instead of sockets, so the figure is the world's own cost.
// Also measured: a whole view window with its figures and items.
#include <benchmark/benchmark.h>

#include "players/player_record.h"
#include "testkit/scripted_random.h"
#include "testkit/small_world.h"
#include "world/moves/move_check.h"
#include "world/view/line_update.h"
#include "world/view/view_window.h"

namespace {

constexpr int kX = 100, kY = 100;

// The mover in slot 1 at (100, 100), 99 others filling his window around the
// cell he steps to, and an item on every cell without a figure.
void Populate(SmallWorld& world) {
  world.Character(1, 1, kX, kY, 0, "Mover");
  std::int16_t slot = 2;
  for (int x = kX - 7; x <= kX + 7 && slot <= 100; ++x) {
    for (int y = kY - 6; y <= kY + 6 && slot <= 100; ++y) {
      if ((x == kX || x == kX + 1) && y == kY) continue;
      world.Character(slot, slot, x, y, 0, "Watcher");
      ++slot;
    }
  }
  for (int x = kX - 8; x <= kX + 9; ++x) {
    for (int y = kY - 7; y <= kY + 7; ++y) world.Item(1, x, y);
  }
}

void Step(int toX, int code) {
  PlayerRecord& p = PlayerAt(1);
  if (modWorld_Move_Player(1, p.Xpos, p.Ypos, 0, static_cast<std::int16_t>(toX), kY, 0, 0) == 0) std::abort();
  p.OldXpos = p.Xpos;
  p.OldYpos = p.Ypos;
  p.OldZpos = p.Zpos;
  p.Xpos = static_cast<std::int16_t>(toX);
  modWorld_Send_Line_Update(1, 1, static_cast<std::int16_t>(code));
}

// One iteration is one step, alternately right and back.
void BM_StepAmong100(benchmark::State& state) {
  SmallWorld world(200);
  ScriptedRandom draws{0.5};
  world.CountOnly();
  Populate(world);
  bool right = true;
  for (auto _ : state) {
    if (right) {
      Step(kX + 1, 6);
    } else {
      Step(kX, 4);
    }
    right = !right;
  }
  state.counters["messages/step"] =
      benchmark::Counter(static_cast<double>(world.Count()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StepAmong100)->Unit(benchmark::kMicrosecond);

void BM_WholeWindow(benchmark::State& state) {
  SmallWorld world(200);
  world.CountOnly();
  Populate(world);
  for (auto _ : state) modWorld_Send_Map(1, kX, kY, 0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
