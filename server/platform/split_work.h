// Work split over a few threads while the loop waits for it: a world pass
// hands out parts of a layer (rows, blocks of columns) that no two parts
// share, runs one part itself, and returns once every part is done. To the
// rest of the server the pass stays one synchronous step of the loop.
//
// A part must touch only what it was given and the read-only data around it:
// no game state behind a checked accessor, no log, no draw from the game's
// random source, no exception out of it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/random.h"

namespace platform {

// The threads that take parts besides the caller (a small fixed number,
// started on the first split; 0 on a one-core machine).
std::size_t Split_Helpers();

// True while the machine has a core free for every thread of the split
// (its load average below the cores it may run on less the split's threads): work whose
// parts wait on one another at every step is worth splitting only then.
bool Split_Cores_Spare();

namespace detail {
void Split_Run(std::size_t parts, void (*run)(void*, std::size_t), void* context);
}

// part(k) for every k from 0 to parts - 1, at the same time on the helpers
// and the caller; returns when all have returned.
template <class Part>
void Split_Work(std::size_t parts, Part&& part) {
  if (parts == 0) return;
  if (parts == 1) {
    part(std::size_t{0});
    return;
  }
  detail::Split_Run(
      parts, [](void* context, std::size_t k) { (*static_cast<std::remove_reference_t<Part>*>(context))(k); },
      const_cast<void*>(static_cast<const void*>(&part)));
}

// [0, count) cut into stretches [first, last), a few for each thread (at
// most four), each a multiple of align long (the last takes the rest).
std::vector<std::pair<std::size_t, std::size_t>> Split_Stretches(std::size_t count, std::size_t align);

// part(first, last) for each of those stretches, as Split_Work runs its parts.
template <class Part>
void Split_Range(std::size_t count, std::size_t align, Part&& part) {
  const std::vector<std::pair<std::size_t, std::size_t>> stretches = Split_Stretches(count, align);
  Split_Work(stretches.size(), [&](std::size_t k) { part(stretches[k].first, stretches[k].second); });
}

// The next count draws of game, taken beforehand for a walk that uses them
// on the split's threads: of(k, draw) for the k-th of them, made on the
// split's threads from copies of the generator jumped to their stretches;
// game is left after them.
template <class Of>
void Split_Draws(GameRandom& game, std::uint64_t count, Of&& of) {
  const GameRandom start = game;
  Split_Range(count, 4096, [&](std::size_t first, std::size_t last) {
    GameRandom draws = start;
    draws.Jump(first);
    for (std::size_t k = first; k < last; ++k) of(k, draws.Next());
  });
  game.Jump(count);
}

// For parts that walk side by side and wait on one another's progress:
// returns once done holds at least target. Such waits are short (a
// neighbour a step behind), so it spins a while before it gives its core up.
void Split_Wait(const std::atomic<int>& done, int target);

}  // namespace platform
