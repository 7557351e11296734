/*
 * Decides whom a monster may attack and finds the nearest such target. modMonster_Nearest_Enemy
 * walks square rings around the monster's slot, out to its range or three times it while chasing.
 * modMonster_Nearest_enemy_Doit reads each cell's slot from Presence_Map and asks
 * modMonster_Good_Target. Good_Target applies shared refusals, then hands off to the tame, race,
 * monster-hunter, stalker, guild or wild rules, whichever applies first. modMonster_Alert_Friends
 * sets the chase counters of idle monsters nearby. Each exported function runs its body through
 * Guard with a fallback of 0.
 */
#include "monsters/monster_targets.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_clone.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/races.h"
#include "npcs/tame_orders.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "players/player_visible.h"
#include "players/store/player_directory.h"
#include "world/world_maps.h"

namespace {

// Only the first slots of a category's land list are looked at for enemies.
constexpr int kEnemyListLast = 50;

// A slot without a connection is taken to be a monster.
bool Is_Monster(const PlayerRecord& p) { return p.ConnectionIndex == NoConnection; }

// The type of the live monster behind a monster's slot.
std::int32_t Record_Type(const PlayerRecord& t) {
  return MonsterDefOrBlank(Monsters.at(t.MonsterIndex).MonsterNo).Type;
}

// Scans every entry from Lo to Hi inclusive and matches on the first equal value.
template <int Lo, int Hi>
bool Listed(const BoundedArray<std::int32_t, Lo, Hi>& list, std::int32_t uuid) {
  for (int k = Lo; k <= Hi; ++k) {
    if (list[k] == uuid) return true;
  }
  return false;
}

// EnemyAll wins over FriendAll; with neither set, the owner is hostile.
bool General_Stance(const TameOwner& o) { return o.EnemyAll != 0 || o.FriendAll == 0; }

std::int16_t Owner_Faction(std::int32_t ownerUUID) { return CInt16(PlayerDirectory.at(ownerUUID).FactionID); }

// The checks run in a fixed order, so earlier ones win. With FACTIONRULES on, differing factions
// mean attack before the owner, target or friend lists are looked at. Missing faction IDs are
// filled in from the owners first.
bool Tame_Target(std::int16_t monster, std::int16_t s, std::int16_t t) {
  PlayerRecord& S = PlayerAt(s);
  PlayerRecord& T = PlayerAt(t);
  const std::int32_t o = S.TameOwnerIndex;
  // An owner record that does not exist leaves the monster wild.
  if (o > TameOwners.Upper() || o < 0) {
    // Clears the bad owner index, so the next call sees the monster as untamed.
    S.TameOwnerIndex = 0;
    return true;
  }
  const MonsterRecord& m = Monsters.at(monster);
  // An order to attack holds only while its slot holds the one it named.
  if (m.AttackTarget != 0 && Tame_Attack_Target_Holds(monster)) return t == m.AttackTarget;
  const TameOwner& owner = TameOwners.at(o);
  if (owner.IgnoreAll != 0) return false;
  if (Settings.FACTIONRULES != 0) {
    if (S.FactionID == 0) S.FactionID = Owner_Faction(owner.OwnerUUID);
    if (T.FactionID == 0 && T.TameGroup > 0 && T.MonsterNo > 0) {
      T.FactionID = Owner_Faction(TameOwners.at(T.TameGroup).OwnerUUID);
    }
    if (S.FactionID != T.FactionID) return true;
  }
  // A tame never attacks its own owner, nor a member of its own owner group two lines down.
  if (owner.OwnerUUID == T.UUID) return false;
  if (t == S.Target) return true;
  if (T.TameOwnerIndex == o) return false;
  // Only wild monsters of the MONSTER type are fair game. Another owner's tames are spared when
  // that owner is on the friend list, and otherwise follow the general stance.
  if (Is_Monster(T)) {
    if (Record_Type(T) != MonsterTypeMonster) return false;
    if (T.TameOwnerIndex == 0) return true;
    if (Listed(owner.FriendUUID, TameOwners.at(T.TameOwnerIndex).OwnerUUID)) return false;
    return General_Stance(owner);
  }
  // A character with neither PK nor pType set is never attacked. The friend list is checked before
  // the enemy list, so a UUID on both is spared.
  if (T.PK == 0 && T.pType == 0) return false;
  if (Listed(owner.FriendUUID, T.UUID)) return false;
  if (Listed(owner.EnemyUUID, T.UUID)) return true;
  return General_Stance(owner);
}

// Monsters of the same category are never targets. For the first race-ally row of this category, a
// monster target is looked up in the enemy categories and a character in the ally UUIDs. In both
// lists 0 ends the list and -1 stands for all. A row whose 100 entries all miss passes on to the
// next row, and with no deciding row, characters are targets and monsters are not.
bool Race_Target(std::int16_t s, std::int16_t t, const MonsterDef& D, const MonsterDef& E) {
  const PlayerRecord& T = PlayerAt(t);
  const bool monster = Is_Monster(T);
  if (monster && D.Catagory == E.Catagory) return false;
  if (t == PlayerAt(s).Target) return true;
  for (int j = 1; j <= RaceAllies.Upper(); ++j) {
    const RaceAlly& a = RaceAllies.at(j);
    if (a.Catagory != D.Catagory) continue;
    if (monster) {
      for (int k = 1; k <= 100; ++k) {
        const std::int16_t e = a.EnemyCatagory[k];
        if (e == 0) return false;
        if (e == E.Catagory || e == -1) return true;
      }
    } else {
      for (int k = 1; k <= 100; ++k) {
        const std::int32_t u = a.AllyUUID[k];
        if (u == 0) return true;
        if (u == T.UUID || u == -1) return false;
      }
    }
  }
  return !monster;
}

// Hunts wild MONSTER-type monsters whose own definition has IgnorePlayers unset, and characters
// with pType set or a positive Outlaw.
bool Monster_Hunter_Target(const PlayerRecord& T, const MonsterDef& E) {
  if (Is_Monster(T)) return T.TameOwnerIndex == 0 && Record_Type(T) == MonsterTypeMonster && E.IgnorePlayers == 0;
  return T.pType != 0 || T.Outlaw > 0;
}

bool Wild_Target(std::int16_t s, std::int16_t t, const MonsterDef& D, const MonsterDef& E) {
  const PlayerRecord& S = PlayerAt(s);
  const PlayerRecord& T = PlayerAt(t);
  // Characters are attacked only while their pType is 0.
  if (!Is_Monster(T)) return T.pType == 0;
  if (T.TameOwnerIndex == 0 && Record_Type(T) == MonsterTypeMonster) {
    if (t == S.Target) return true;
    // An EnemyCatagory[0] of -1 makes every wild monster an enemy. Otherwise the monster's number
    // is searched in slots 0..50 of the land list of each of the ten enemy categories.
    if (D.EnemyCatagory[0] == -1) return true;
    const std::int16_t number = Monsters.at(T.MonsterIndex).MonsterNo;
    for (int j = 0; j <= 9; ++j) {
      const std::int16_t c = D.EnemyCatagory[j];
      for (int k = 0; k <= kEnemyListLast; ++k) {
        if (SpawnCategoryMonsters.at(0, c, k) == number) return true;
      }
    }
    return false;
  }
  // Tames, NPCs, guards and traders: a flying one only within reach of a ranged weapon.
  if (E.AirMove != 0) return ItemDefs.at(S.Weapon.ItemID).WeaponMaxRange > 1;
  return true;
}

// The shared refusals come first: self, visibility, traders unless TRADERDEATH, deities, and
// conquest teams. Then one rule set decides, in the order tame, race, monster hunter, stalker,
// guild, wild. A tamed race monster therefore follows the tame rules.
bool Good_Target(std::int16_t monster, std::int16_t t) {
  const MonsterRecord& m = Monsters.at(monster);
  const std::int16_t s = m.PlayerIndex;
  const PlayerRecord& S = PlayerAt(s);
  const PlayerRecord& T = PlayerAt(t);
  const MonsterDef& D = modMonster_Def(monster);
  const MonsterDef& E = MonsterDefOrBlank(T.MonsterNo);

  if (t == s) return false;
  // An untamed auto-tame monster attacks only characters that are neither monsters nor admins,
  // ahead of every other check.
  if (D.AutoTame != 0 && S.TameOwnerIndex == 0) return T.MonsterNo == 0 && T.Admin == 0;
  if (m.IgnoreAll != 0) return false;
  if (!modPlayer_Visible(s, t)) return false;
  if (T.OwnerUUID != 0 && Settings.TRADERDEATH == 0) return false;
  if (T.Deity != 0) return false;
  if (Settings.CONQUEST != 0) return S.ConquestTeam != T.ConquestTeam;
  if (S.TameOwnerIndex != 0) return Tame_Target(monster, s, t);
  if (m.RaceMonster != 0) return Race_Target(s, t, D, E);
  if (D.AttackMonsters != 0) return Monster_Hunter_Target(T, E);
  if (m.Stalking != 0) return t == m.Leader;
  if (m.GuildID != 0) return T.GuildID != m.GuildID;
  return Wild_Target(s, t, D, E);
}

}  // namespace

// Turns the answer into -1 for a target and 0 otherwise.
std::int16_t modMonster_Good_Target(std::int16_t monster, std::int16_t t) {
  return Guard("modMonster_Good_Target", std::int16_t{0},
               [&]() -> std::int16_t { return Good_Target(monster, t) ? -1 : 0; });
}

std::int16_t modMonster_Nearest_enemy_Doit(std::int16_t monster, std::int16_t x, std::int16_t y, std::int16_t level,
                                           std::int16_t& other) {
  return Guard("modMonster_Nearest_enemy_Doit", std::int16_t{0}, [&]() -> std::int16_t {
    if (Map_Check(x, y, level) == 0) return 0;
    // Presence_Map holds a slot plus one, so 0 means an empty cell, and t < 1 also skips slot 0.
    const auto t = static_cast<std::int16_t>(Presence_Map.at(x, y, level) - 1);
    if (t < 1) return 0;
    if (modMonster_Good_Target(monster, t) == 0) return 0;
    const MonsterRecord& m = Monsters.at(monster);
    if (modMonster_Def(monster).Clone != 0) modMonster_Clone(monster, t);
    if (m.Stalking != 0) return t;
    // A monster that has a target takes only that one. The first other good target it meets is
    // kept in other as a fallback, and later ones do not replace it.
    const std::int16_t target = PlayerAt(m.PlayerIndex).Target;
    if (target != 0) {
      if (t == target) return t;
      if (other == 0) other = t;
      return 0;
    }
    return t;
  });
}

std::int16_t modMonster_Nearest_Enemy(std::int16_t monster, std::int16_t range) {
  return Guard("modMonster_Nearest_Enemy", std::int16_t{0}, [&]() -> std::int16_t {
    const std::int16_t s = Monsters.at(monster).PlayerIndex;
    std::int16_t R = range;
    if (Monsters.at(monster).Stalking == 0) {
      PlayerRecord& S = PlayerAt(s);
      // While the chase counter runs, each call spends one count and triples the range, for
      // example 5 to 15. Friends are alerted once per chase, and FriendsAlerted holds this until
      // the chase ends. With no chase left, the target is forgotten.
      if (S.ChaseCounter > 0) {
        --S.ChaseCounter;
        R = Mul16(3, R);
        if (Monsters.at(monster).FriendsAlerted == 0) {
          modMonster_Alert_Friends(monster, R);
          Monsters.at(monster).FriendsAlerted = 1;
        }
      } else if (S.Target != 0) {
        S.Target = 0;
      }
    }
    const PlayerRecord& S = PlayerAt(s);
    const std::int16_t x = S.Xpos, y = S.Ypos, level = S.Zpos;
    std::int16_t other = 0;
    // Ring i is the edge of the square of side 2i + 1, so nearer cells are always checked first.
    // Corner cells are visited twice, which only repeats the check.
    for (int i = 1; i <= R; ++i) {
      for (int b = -i; b <= i; ++b) {
        const int cells[4][2] = {{x - i, y + b}, {x + i, y + b}, {x + b, y - i}, {x + b, y + i}};
        for (const auto& c : cells) {
          const std::int16_t t = modMonster_Nearest_enemy_Doit(monster, static_cast<std::int16_t>(c[0]),
                                                               static_cast<std::int16_t>(c[1]), level, other);
          if (t != 0) return t;
        }
      }
    }
    // Reached only when no ring returned, that is, when the search found no target of its own. The
    // chase state is cleared even when a fallback in other is returned.
    PlayerRecord& done = PlayerAt(s);
    done.Target = 0;
    done.ChaseCounter = 0;
    Monsters.at(monster).FriendsAlerted = 0;
    return other;
  });
}

void modMonster_Alert_Friends(std::int16_t monster, std::int16_t radius) {
  Guard("modMonster_Alert_Friends", [&] {
    const MonsterRecord& m = Monsters.at(monster);
    const MonsterDef& D = modMonster_Def(monster);
    const std::int16_t s = m.PlayerIndex;
    const PlayerRecord& S = PlayerAt(s);
    // The chase given to friends is half of MONSTERCHASE, rounded by CInt16; 30 gives 15.
    const std::int16_t chase = CInt16(Settings.MONSTERCHASE / 2.0);
    for (int dx = -radius; dx <= radius; ++dx) {
      for (int dy = -radius; dy <= radius; ++dy) {
        const auto x = static_cast<std::int16_t>(S.Xpos + dx), y = static_cast<std::int16_t>(S.Ypos + dy);
        if (Map_Check(x, y, S.Zpos) == 0) continue;
        const int f = Presence_Map.at(x, y, S.Zpos) - 1;
        // Skips empty cells, slot 0, the monster itself, characters and monsters that already have
        // a target.
        if (f < 1 || f == s) continue;
        PlayerRecord& F = PlayerAt(f);
        if (!Is_Monster(F) || F.Target != 0) continue;
        // A monster of the same number joins when the caller's definition has HelpFriends.
        // Otherwise the friend's own definition must have HelpFriends and list the caller's number
        // or category in one of its ten slots.
        if (F.MonsterNo == m.MonsterNo && D.HelpFriends != 0) {
          F.ChaseCounter = chase;
          continue;
        }
        const MonsterDef& fd = MonsterDefOrBlank(F.MonsterNo);
        if (fd.HelpFriends == 0) continue;
        for (int k = 0; k <= 9; ++k) {
          if (fd.Friend[k] == m.MonsterNo || fd.FriendCatagory[k] == D.Catagory) {
            F.ChaseCounter = chase;
            break;
          }
        }
      }
    }
  });
}
