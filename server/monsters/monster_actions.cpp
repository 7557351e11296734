#include "monsters/monster_actions.h"

#include <vector>

#include "base/error_guard.h"
#include "core/time/events.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_turns.h"
#include "players/player_record.h"
#include "core/log/stub_trace.h"

namespace {
// Identity per monster index, from 1 on; a record put in without
// modMonster_Add (a load, a test) has identity 0 until it is reused.
std::vector<std::int32_t> g_identities;
std::int32_t g_lastIdentity = 0;
}  // namespace

std::int32_t modMonster_Identity(std::int16_t monsterIndex) {
  if (monsterIndex < Monsters.Lower() || monsterIndex > Monsters.Upper()) return -1;
  if (Monsters.at(monsterIndex).Active == 0) return -1;
  const auto i = static_cast<std::size_t>(monsterIndex);
  return i < g_identities.size() ? g_identities[i] : 0;
}

void modMonster_New_Identity(std::int16_t monsterIndex) {
  if (monsterIndex < 0) return;
  const auto i = static_cast<std::size_t>(monsterIndex);
  if (g_identities.size() <= i) g_identities.resize(i + 1, 0);
  if (++g_lastIdentity <= 0) g_lastIdentity = 1;
  g_identities[i] = g_lastIdentity;
}

void modMonster_Queue_Fast_Process(std::int16_t m) {
  const MonsterRecord& r = Monsters.at(m);
  const float every = modMonster_Def(m).FastProcess;
  if (every > 0) modEvent_Add_Event(Monster_Fast_Process, GetTime() + every, r.PlayerIndex, m, 0, 0, 0, 0);
}

void modMonster_Fast_Process(std::int16_t slot, std::int16_t monsterIndex) {
  Guard("modMonster_Fast_Process", [&] {
    if (slot < 1 || slot > Player.Upper()) return;
    PlayerRecord& p = PlayerAt(slot);
    if (p.InUse == 0 || p.ConnectionIndex != NoConnection) return;
    const std::int16_t m = p.MonsterIndex;
    // The slot has changed hands since the event was queued: the chain of the
    // monster that was removed ends here, the newcomer has its own.
    if (m != monsterIndex) return;
    if (m < Monsters.Lower() || m > Monsters.Upper() || Monsters.at(m).Active == 0) return;
    p.LastMoveTime = 0;
    MonsterRecord& r = Monsters.at(m);
    if (r.RemoveFlag != 0) {
      modMonster_Remove(m, 0, -1);
      return;
    }
    if (p.Life >= 1 && p.Xpos >= 0 && p.Ypos >= 0) {
      modMonster_Take_Turn(m);
    } else {
      r.RemoveFlag = -1;
    }
    // The turn itself may have removed the monster.
    if (Monsters.at(m).Active != 0 && Monsters.at(m).PlayerIndex == slot) modMonster_Queue_Fast_Process(m);
  });
}

// Stand-in until the monster item actions and definition look-ups issue: no stalker comes; it leaves its name in the trace.
bool modMonster_Spawn_Stalker(std::int16_t, std::int16_t, std::int16_t) {
  Stub_Trace("modMonster_Spawn_Stalker");
  return false;
}
