/*
 * Does the monster-pass work that surrounds the turns. It marks which monsters may act, brackets a
 * pass with start and stop broadcasts, and applies item drops and growth to one monster. Readiness
 * reads the player slots, the presence map and Settings. Process_X changes the monster record and
 * its slot.
 */
#include "monsters/monster_pass_support.h"

#include <vector>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/item_pool.h"
#include "items/map/item_placement.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "monsters/monster_remove.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "protocol/messages/map_messages.h"
#include "world/world_maps.h"
#include "world/world_state.h"

// Reset to 0 at the start of every readiness call.
std::int16_t MonsterSkipCount = 0;

namespace {

// With skipping off, the scan starts at this slot, so slots below it are never marked by that
// branch.
constexpr int kFirstMonsterSlot = 100;
constexpr int kLastConnection = 100;

// A monster's slot is an in-use player slot with no connection.
bool IsMonsterSlot(const PlayerRecord& p) { return p.InUse != 0 && p.ConnectionIndex == NoConnection; }

// An index outside the monster table is ignored; -1 sets the flag.
void Mark_Ready(std::int16_t slot) {
  const std::int16_t m = PlayerAt(slot).MonsterIndex;
  if (m >= Monsters.Lower() && m <= Monsters.Upper()) Monsters.at(m).Ready = -1;
}

// Marks every monster on the square around the source's cell.
void Ready_Around(const PlayerRecord& source) {
  Guard("modMonster_Set_Ready_Monsters_Helper", [&] {
    // The square has 2r + 1 cells per side: with r = 8 around (20, 20) it spans 12 to 28 on each
    // axis.
    const int r = MonsterSkipRange;
    for (int x = source.Xpos - r; x <= source.Xpos + r; ++x) {
      for (int y = source.Ypos - r; y <= source.Ypos + r; ++y) {
        // Skipping values outside the int16 range keeps the narrowing casts below exact.
        if (x < -32768 || x > 32767 || y < -32768 || y > 32767) continue;
        if (!Map_Check(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), source.Zpos)) continue;
        // The presence map holds slot + 1. An empty cell gives -1, and slot 0 gives 0; both fail
        // the check below.
        const int who = Presence_Map.at(x, y, source.Zpos) - 1;
        if (who < 1 || who > Player.Upper()) continue;
        if (IsMonsterSlot(PlayerAt(who))) Mark_Ready(static_cast<std::int16_t>(who));
      }
    }
  });
}

// Connected players are always sources. Monsters are sources when tamed and not traders, when they
// have a scripted event, or when they accept items.
bool Is_Ready_Source(const PlayerRecord& p) {
  if (p.ConnectionIndex != NoConnection) return true;
  const std::int16_t m = p.MonsterIndex;
  if (m < Monsters.Lower() || m > Monsters.Upper()) return false;
  const MonsterRecord& r = Monsters.at(m);
  if (p.TameGroup != 0 && modMonster_Def(m).Type != MonsterTypeTrader) return true;
  return r.EventId != 0 || p.AcceptItem != 0;
}

void Send_To_World(const std::vector<std::uint8_t>& bytes) {
  // Connections are taken from 1 up to the smaller of 100 and the table's upper bound.
  for (int c = 1; c <= kLastConnection && c <= Clients.Upper(); ++c) {
    if (Clients.at(c).ClientState == ClientInWorld) Send_Data(static_cast<std::int16_t>(c), bytes, -1, -1);
  }
}

}  // namespace

void modMonster_Set_Ready_Monsters() {
  Guard("modMonster_Set_Ready_Monsters", [] {
    MonsterSkipCount = 0;
    // With skipping off, every monster slot acts whatever its distance from anyone.
    if (Settings.MonsterSkipOn == 0) {
      for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
        if (IsMonsterSlot(PlayerAt(s))) Mark_Ready(static_cast<std::int16_t>(s));
      }
      return;
    }
    for (int s = 1; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = PlayerAt(s);
      if (p.InUse != 0 && Is_Ready_Source(p)) Ready_Around(p);
    }
  });
}

void modMonster_Send_Start() {
  Guard("modMonster_Send_Start", [] {
    if (Settings.OptimizedMonsterMovesOn == 0) return;
    clsPktStartDisplay m;
    m.Monster(1);
    Send_To_World(m.GetData());
  });
}

void modMonster_Send_Stop() {
  Guard("modMonster_Send_Stop", [] {
    if (Settings.OptimizedMonsterMovesOn == 0) return;
    clsPktStopDisplay m;
    Send_To_World(m.GetData());
  });
}

void modMonster_Process_X(std::int16_t m) {
  Guard("modMonster_Process_X", [&] {
    MonsterRecord& r = Monsters.at(m);
    const MonsterDef& d = modMonster_Def(m);
    const std::int16_t slot = r.PlayerIndex;
    if (d.NeedWarmth != 0 && WorldState.Temp < 50) return;
    // With SPEEDUPGROWTH 2, each call adds 3 to both counters.
    const std::int32_t step = 1 + Settings.SPEEDUPGROWTH;
    if (d.SpawnItem >= 1) {
      r.SpawnItemTimer = Add16(r.SpawnItemTimer, step);
      if (r.SpawnItemTimer > d.SpawnItemTimeout) {
        // The timer is held at the timeout while the chance fails, so every later call draws
        // again. With timeout 0 and chance 100, each call drops an item, because Rnd stays below
        // 1.
        r.SpawnItemTimer = d.SpawnItemTimeout;
        if (static_cast<float>(platform::Rnd() * 100) < d.SpawnItemChance) {
          r.SpawnItemTimer = 0;
          const PlayerRecord& p = PlayerAt(slot);
          const std::int32_t item = modItem_Place_Item(d.SpawnItem, p.Xpos, p.Ypos, p.Zpos, 1, 0, 1, -1);
          // Only a placement that returns a positive item index gets the tame owner's mark.
          if (item > 0) Items.at(item).Data5 = p.TameOwnerIndex;
        }
      }
    }
    // Wildlife rules skip growth only; item drops above still happen.
    if (Settings.SIMRULES != 0) return;
    if (d.GrowthMonsterTimeout < 1) return;
    r.GrowthPoints = Add16(r.GrowthPoints, step);
    // Growth needs points above the timeout: with timeout 5, the sixth call is the first to reach
    // 6.
    if (r.GrowthPoints <= d.GrowthMonsterTimeout) return;
    r.GrowthPoints = CInt16(d.GrowthMonsterTimeout);
    if (!(platform::Rnd() * 100 < d.GrowthMonsterChance)) return;
    r.GrowthPoints = 0;
    // A kind with no growth target is removed instead of growing.
    if (d.GrowthMonster < 1) {
      modMonster_Remove(m, -1, -1);
      return;
    }
    std::int16_t next = d.GrowthMonster;
    // The second target is used on a draw above 0.5.
    if (d.GrowthMonster2 != 0 && platform::Rnd() > 0.5) next = d.GrowthMonster2;
    if (!MonsterDef_Active(next)) return;  // a growth into a definition that is gone leaves the monster as it is
    // The slot is rebuilt as the new kind in place, and both records then carry the new MonsterNo.
    modMonster_Build_Player(PlayerAt(slot), next);
    r.MonsterNo = next;
    PlayerAt(slot).MonsterNo = next;
  });
}
