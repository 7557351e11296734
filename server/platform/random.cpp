#include "platform/random.h"

#include <random>

namespace {

class GameRandom final : public RandomSource {
 public:
  GameRandom() : engine_(std::random_device{}()) {}
  double Next() override {
    // 53 random bits give every double in [0, 1) on an even grid.
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
  }
  void Seed(std::uint64_t seed) override { engine_.seed(seed); }

 private:
  std::mt19937_64 engine_;
};

GameRandom g_game_random;
RandomSource* g_random = &g_game_random;

}  // namespace

RandomSource& Random() { return *g_random; }

void SetRandomSource(RandomSource* source) { g_random = source ? source : &g_game_random; }
