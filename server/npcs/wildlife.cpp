#include "npcs/wildlife.h"

#include <utility>
#include <vector>

#include "base/error_guard.h"
#include "monsters/monster_actions.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/wildlife_trader.h"
#include "world/world_state.h"

namespace {

// Per monster index: the identity of the monster seen there and the game day
// it last took (or, new to the index, was first seen on) its daily step. Kept
// in memory only, so a monster added or loaded during a day waits for the
// next change of day.
std::vector<std::pair<std::int32_t, std::int32_t>> g_days;

std::int32_t Game_Day() {
  return (static_cast<std::int32_t>(WorldState.Year) * 12 + WorldState.Month) * 30 + WorldState.Day;
}

bool Daily_Step_Due(std::int16_t m) {
  const auto i = static_cast<std::size_t>(m);
  if (g_days.size() <= i) g_days.resize(i + 1, {-1, 0});
  auto& [identity, day] = g_days[i];
  const std::int32_t now = modMonster_Identity(m), today = Game_Day();
  if (identity != now) {
    identity = now;
    day = today;
    return false;
  }
  if (day == today) return false;
  day = today;
  return true;
}

}  // namespace

void modMonster_Sim_Forget_Days() { g_days.clear(); }

void modMonster_Process_Sim(std::int16_t m) {
  Guard("modMonster_Process_Sim", [&] {
    if (Daily_Step_Due(m)) {
      modMonster_Process_Growth(m);
      modMonster_Process_Age(m);
      modMonster_Process_Reproduction(m);
    }
    // Growth may have ended the monster or changed its definition: the turn
    // goes by what it is now.
    if (Monsters.at(m).Active == 0) return;
    switch (modMonster_Def(m).Sim) {
      case 1: modMonster_Process_Animal(m); break;
      case 3: modMonster_Process_NPC_Trader(m); break;
      default: break;
    }
  });
}
