/*
 * Carries out a player's tame commands by rewriting the monster records and owner records that the
 * tames read on their own turns. Each entry runs inside Guard and finds the caller's slot through
 * Command_Slot. It then either picks one monster from the eight cells around him, or walks the
 * monster slots from 100 up, selected by tame group or by whom the tames follow. Attack orders
 * also record the target's identity in g_attack_identity, keyed by monster record index.
 * Tame_Attack_Target_Holds later uses it to drop an order whose target slot has changed hands.
 */
#include "npcs/tame_orders.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/defs/item_defs.h"
#include "items/item_pool.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/world_maps.h"

namespace {

// Refusals are sent in the first color and successful results in the second.
constexpr std::int32_t kRefusal = kTextOrange;
constexpr std::int32_t kResult = kTextPaleGreen;
// Every group and follower walk starts at this slot, so lower slots are never visited.
constexpr int kFirstMonsterSlot = 100;
// Mode value meaning "make the spot it stands on its new home"; it is never stored, since it is
// turned into MonsterModeHome.
constexpr std::int16_t kNewHome = 3;
// A tame burdened above this (5001 up) refuses its owner's single orders unless it is of the mule
// kind; exactly 5000 still obeys.
constexpr std::int32_t kMostBurden = 5000;
// The chase counter each follower receives with an attack order.
constexpr std::int16_t kAttackChase = 100;
// For example, "/tamemarch north" read from index 11 (1 + 9 + 1) gives "north".
constexpr std::size_t kMarchArgAt = 11;   // after the mark, TAMEMARCH and one blank
constexpr std::size_t kAttackArgAt = 12;  // after the mark, TAMEATTACK and one blank
constexpr std::size_t kIgnoreArgAt = 12;  // after the mark, TAMEIGNORE and one blank
constexpr std::size_t kUseArgAt = 9;      // after the mark, TAMEUSE and one blank

// Keyed by monster record index; one entry per follower that received an attack order, holding the
// identity its target had at that moment.
std::unordered_map<std::int16_t, TameAttackIdentity> g_attack_identity;

void Refuse(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kRefusal, 0); }

// A connected character is identified by its UUID and a monster by its record index. The unused
// half stays 0, so a character and a monster differ in which half is set.
TameAttackIdentity Identity_Of(std::int16_t slot) {
  const PlayerRecord& p = PlayerAt(slot);
  if (p.ConnectionIndex == NoConnection) return {0, p.MonsterIndex};
  return {p.UUID, 0};
}

// The caller's slot and tame group; the refusal when he has no group.
bool Group_Of(std::int16_t index, std::int16_t& P, std::int32_t& group) {
  P = Command_Slot(index);
  // A group of 0 means the caller has no tames; the refusal goes to the command's index, not to P.
  group = PlayerAt(P).TameGroup;
  if (group != 0) return true;
  Refuse(index, "You do not have any monsters tamed");
  return false;
}

// Calls change(slot, record) for every live tame of the group, from slot 100 up.
template <class F>
std::int32_t For_Each_Tame(std::int32_t group, F&& change) {
  std::int32_t count = 0;
  // The upper bound is inclusive; each slot's monster record is reached through its MonsterIndex.
  for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
    PlayerRecord& p = Player.at(s);
    // Free slots and tames of other groups are skipped, and only the slots handed to change are
    // counted.
    if (p.InUse == 0 || p.TameOwnerIndex != group) continue;
    change(p, Monsters.at(p.MonsterIndex));
    ++count;
  }
  return count;
}

// The tames that follow the caller: his own, led by him and bound to his UUID.
template <class F>
std::int32_t For_Each_Follower(std::int16_t P, F&& change) {
  // The caller's group is not consulted. A tame follows him when its owner record carries his UUID
  // and its monster record names him as leader under that same UUID, so a caller without a group
  // gets a count of 0, not a refusal.
  const std::int32_t uuid = PlayerAt(P).UUID;
  std::int32_t count = 0;
  for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
    PlayerRecord& p = Player.at(s);
    if (p.InUse == 0 || p.TameOwnerIndex <= 0) continue;
    // The range test runs before TameOwners.at, so an owner index past the table is skipped
    // instead of looked up.
    if (p.TameOwnerIndex > TameOwners.Upper() || TameOwners.at(p.TameOwnerIndex).OwnerUUID != uuid) continue;
    MonsterRecord& m = Monsters.at(p.MonsterIndex);
    if (m.Leader != P || m.OwnerUUID != uuid) continue;
    change(s, p, m);
    ++count;
  }
  return count;
}

// Shared by the four group mode orders. Every live tame of the group gets mode. lead also makes
// the caller its leader under his UUID, and newHome moves its home to where it stands. Leader,
// attack and use targets are otherwise kept, so home and guard leave an earlier leader in place.
// The reply prefixes the count, e.g. 2 and " monsters set to follow" give "2 monsters set to
// follow".
void All_Mode(std::int16_t index, const char* reply, std::int16_t mode, bool lead, bool newHome) {
  std::int16_t P = 0;
  std::int32_t group = 0;
  if (!Group_Of(index, P, group)) return;
  const std::int32_t uuid = PlayerAt(P).UUID;
  const std::int32_t n = For_Each_Tame(group, [&](PlayerRecord& p, MonsterRecord& m) {
    m.Mode = mode;
    if (lead) {
      m.Leader = P;
      m.OwnerUUID = uuid;
    }
    if (newHome) {
      m.HomeX = p.Xpos;
      m.HomeY = p.Ypos;
    }
  });
  Send_V_Text(index, std::to_string(n) + reply, kResult, 0);
}

// The first monster around P, west column first and north to south within
// it, whose mode the order would change. Ownership plays no part here.
std::int16_t Monster_To_Set(const PlayerRecord& p, std::int16_t mode) {
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      // Presence_Map holds slot plus 1, so slot 100 is stored as 101 and an empty cell (0) gives
      // -1, which is skipped.
      const std::int16_t slot = static_cast<std::int16_t>(Presence_Map.at(p.Xpos + dx, p.Ypos + dy, p.Zpos) - 1);
      if (slot < 1) continue;
      const PlayerRecord& t = PlayerAt(slot);
      // Connected characters are passed by. The search ends at the first monster that would
      // change, even one the caller may not command, so such a monster hides any behind it.
      if (t.ConnectionIndex != NoConnection) continue;
      const std::int16_t now = Monsters.at(t.MonsterIndex).Mode;
      // For mode 3, a tame already at home counts as unchanged, so only tames away from home can
      // be given a new home.
      if (now == mode || (mode == kNewHome && now == MonsterModeHome)) continue;
      return slot;
    }
  }
  return 0;
}

// A march word, in full and short form, with the step it adds to each tame's position.
struct March {
  std::string_view words[2];
  std::int16_t dx, dy;
};
constexpr std::array<March, 8> kMarches = {{{{"NORTH", "N"}, 0, -1},
                                            {{"SOUTH", "S"}, 0, 1},
                                            {{"EAST", "E"}, 1, 0},
                                            {{"WEST", "W"}, -1, 0},
                                            {{"SOUTHWEST", "SW"}, -1, 1},
                                            {{"SOUTHEAST", "SE"}, 1, 1},
                                            {{"NORTHWEST", "NW"}, -1, -1},
                                            {{"NORTHEAST", "NE"}, 1, -1}}};

}  // namespace

// Applies mode to the one monster Monster_To_Set finds. A super administrator, or a conquest team
// mate while CONQUEST is on, may command any monster with no burden test. Anyone else needs the
// monster's owner record to carry his UUID.
void modMonster_Set_ActiveMode(std::int16_t index, std::int16_t mode) {
  Guard("modMonster_Set_ActiveMode", [&] {
    const std::int16_t P = Command_Slot(index);
    const PlayerRecord& p = PlayerAt(P);
    const std::int16_t T = Monster_To_Set(p, mode);
    if (T == 0) return Refuse(index, "Command failed, no tamed monster to set");
    PlayerRecord& t = PlayerAt(T);
    bool may = p.SuperAdmin != 0 || (Settings.CONQUEST != 0 && p.ConquestTeam == t.ConquestTeam);
    if (!may && t.TameOwnerIndex > 0 && t.TameOwnerIndex <= TameOwners.Upper() &&
        TameOwners.at(t.TameOwnerIndex).OwnerUUID == p.UUID) {
      // The burden test applies only on the owner's path, and a monster of the mule kind passes at
      // any burden.
      if (t.Burden > kMostBurden && t.MonsterNo != MuleDefNo) {
        return Refuse(index, t.Name.Trimmed() + "'s burden is over 5000 and they cannot move.");
      }
      may = true;
    }
    // A monster he may not command is left as it is.
    if (!may) return Refuse(index, "Command failed, no tamed monster to set");
    MonsterRecord& m = Monsters.at(t.MonsterIndex);
    // Any accepted order ends a pending attack or item use.
    m.UseTarget = 0;
    m.AttackTarget = 0;
    // A new home is where the tame stands now. The tame then follows nobody: its leader and owner
    // UUID are cleared.
    if (mode == kNewHome) {
      m.Mode = MonsterModeHome;
      m.HomeX = t.Xpos;
      m.HomeY = t.Ypos;
      m.Leader = 0;
      m.OwnerUUID = 0;
    } else {
      m.Mode = mode;
      // Modes 0, 1 and 2 all make the caller its leader, including home.
      m.Leader = P;
      m.OwnerUUID = p.UUID;
    }
    Send_V_Text(index, "Command success on " + t.Name.Trimmed(), kResult, 0);
  });
}

void modTame_All_Home(std::int16_t index) {
  Guard("modTame_All_Home", [&] { All_Mode(index, " monsters set to go home", MonsterModeHome, false, false); });
}
void modTame_All_Follow(std::int16_t index) {
  Guard("modTame_All_Follow", [&] { All_Mode(index, " monsters set to follow", MonsterModeFollow, true, false); });
}
void modTame_All_Guard(std::int16_t index) {
  Guard("modTame_All_Guard", [&] { All_Mode(index, " monsters set to guard", MonsterModeGuard, false, false); });
}
void modTame_All_NewHome(std::int16_t index) {
  Guard("modTame_All_NewHome", [&] { All_Mode(index, " monsters set to new home", MonsterModeHome, false, true); });
}

// Attack All and Friend All exclude each other: each sets its own flag to -1 and clears the other.
// They act on the group's owner record, not on the tames.
void modTame_All_Enemy(std::int16_t index) {
  Guard("modTame_All_Enemy", [&] {
    std::int16_t P = 0;
    std::int32_t group = 0;
    if (!Group_Of(index, P, group)) return;
    TameOwner& o = TameOwners.at(group);
    o.EnemyAll = -1;
    o.FriendAll = 0;
    Send_V_Text(index, "Tamed monsters set to Attack All", kResult, 0);
  });
}

void modTame_All_Friend(std::int16_t index) {
  Guard("modTame_All_Friend", [&] {
    std::int16_t P = 0;
    std::int32_t group = 0;
    if (!Group_Of(index, P, group)) return;
    TameOwner& o = TameOwners.at(group);
    o.EnemyAll = 0;
    o.FriendAll = -1;
    Send_V_Text(index, "Tamed monsters set to Friend All", kResult, 0);
  });
}

void modTame_All_Ignore(std::int16_t index) {
  Guard("modTame_All_Ignore", [&] {
    std::int16_t P = 0;
    std::int32_t group = 0;
    if (!Group_Of(index, P, group)) return;
    TameOwner& o = TameOwners.at(group);
    // ~ turns 0 into -1 and -1 into 0, so repeated calls toggle.
    o.IgnoreAll = static_cast<std::int16_t>(~o.IgnoreAll);
    Send_V_Text(index, o.IgnoreAll != 0 ? "Tames will ignore everyone" : "Tames will NOT ignore everyone", kResult, 0);
  });
}

void modTame_Ignore(std::int16_t index, const std::string& text) {
  Guard("modTame_Ignore", [&] {
    std::int16_t P = 0;
    std::int32_t group = 0;
    if (!Group_Of(index, P, group)) return;
    // "/tameignore 101" gives slot 101; a non-numeric argument fails in the parse, and Guard logs
    // it without a reply.
    const std::int16_t T = CInt16(ParseNumber(Text_Rest(text, kIgnoreArgAt)));
    PlayerRecord& t = PlayerAt(T);
    // A slot with no owner index is refused before the group test. The toggle is on this monster's
    // own record, apart from the group's IgnoreAll.
    if (t.TameOwnerIndex == 0) return Refuse(index, "This monster is not tame");
    if (t.TameOwnerIndex != group) return Refuse(index, "This monster does not belong to you");
    MonsterRecord& m = Monsters.at(t.MonsterIndex);
    m.IgnoreAll = static_cast<std::int16_t>(~m.IgnoreAll);
    Send_V_Text(index, t.Name.Trimmed() + (m.IgnoreAll != 0 ? " will ignore everyone" : " will NOT ignore everyone"),
                kResult, 0);
  });
}

void modTame_March(std::int16_t index, const std::string& text) {
  Guard("modTame_March", [&] {
    std::int16_t P = 0;
    std::int32_t group = 0;
    if (!Group_Of(index, P, group)) return;
    // The word is trimmed and upper-cased, so "NE " and "ne" both match; a word not in the table
    // leaves the step at 0,0.
    const std::string word = UCaseAscii(TrimBlanks(Text_Rest(text, kMarchArgAt)));
    std::int16_t dx = 0;
    std::int16_t dy = 0;
    for (const March& m : kMarches) {
      if (word != m.words[0] && word != m.words[1]) continue;
      dx = m.dx;
      dy = m.dy;
      break;
    }
    // Each live tame of the group goes home to one step from where it stands and drops its leader,
    // e.g. at (30,30) "sw" gives home (29,31). No reply is sent.
    For_Each_Tame(group, [&](PlayerRecord& p, MonsterRecord& m) {
      m.Mode = MonsterModeHome;
      m.Leader = 0;
      m.OwnerUUID = 0;
      m.HomeX = Add16(p.Xpos, dx);
      m.HomeY = Add16(p.Ypos, dy);
    });
  });
}

void modTame_Attack(std::int16_t index, const std::string& text) {
  Guard("modTame_Attack", [&] {
    const std::int16_t P = Command_Slot(index);
    // "/tameattack 3" gives slot 3.
    const std::int16_t T = CInt16(ParseNumber(Text_Rest(text, kAttackArgAt)));
    const PlayerRecord& t = PlayerAt(T);
    // Each unfit target ends the order silently: an unused slot, a character who is not PK, or a
    // monster kind marked not attackable.
    if (t.InUse == 0) return;
    if (t.ConnectionIndex != NoConnection && t.PK == 0) return;
    if (t.ConnectionIndex == NoConnection && MonsterDefOrBlank(t.MonsterNo).NotAttackable != 0) return;
    // Taken once, before the walk, and stored for every follower so each order can be checked on
    // later turns.
    const TameAttackIdentity who = Identity_Of(T);
    const std::int32_t n = For_Each_Follower(P, [&](int s, PlayerRecord& p, MonsterRecord& m) {
      m.AttackTarget = T;
      p.ChaseCounter = kAttackChase;
      g_attack_identity[PlayerAt(s).MonsterIndex] = who;
    });
    Send_V_Text(index, std::to_string(n) + " tames commanded to attack", kResult, 0);
  });
}

void modTame_Use(std::int16_t index, const std::string& text) {
  Guard("modTame_Use", [&] {
    const std::int16_t P = Command_Slot(index);
    const PlayerRecord& p = PlayerAt(P);
    const std::int32_t item = CInt32(ParseNumber(Text_Rest(text, kUseArgAt)));
    // Item index read after "/tameuse "; an entry whose ItemID is 0 ends the order silently.
    const std::int16_t id = Items.at(item).ItemID;
    if (id == 0) return;
    // Each follower stops following and guards with the item as its use target, taking the
    // caller's apartment and its coordinates. Since it no longer names him as leader, a second use
    // order does not reach it.
    const std::int32_t n = For_Each_Follower(P, [&](int, PlayerRecord& t, MonsterRecord& m) {
      m.Leader = 0;
      m.OwnerUUID = 0;
      m.Mode = MonsterModeGuard;
      m.UseTarget = item;
      t.Apartment = p.Apartment;
      t.AptXpos = p.AptXpos;
      t.AptYpos = p.AptYpos;
      t.AptZpos = p.AptZpos;
    });
    Send_V_Text(index, std::to_string(n) + " tames commanded to use " + ItemDefs.at(id).Name.Trimmed(), kResult, 0);
  });
}

// A monster with no entry got its order elsewhere and is left alone. Otherwise the target slot
// must be in range, in use, and carry the recorded identity. E.g. an order given against UUID 42
// fails once slot 3 holds UUID 99: AttackTarget becomes 0 and the entry is erased. An order that
// still holds keeps its entry.
bool Tame_Attack_Target_Holds(std::int16_t m) {
  MonsterRecord& r = Monsters.at(m);
  const auto it = g_attack_identity.find(m);
  if (it == g_attack_identity.end()) return true;
  const std::int16_t slot = r.AttackTarget;
  bool holds = slot >= Player.Lower() && slot <= Player.Upper() && Player.at(slot).InUse != 0;
  if (holds) {
    const TameAttackIdentity now = Identity_Of(slot);
    holds = now.UUID == it->second.UUID && now.MonsterIndex == it->second.MonsterIndex;
  }
  if (!holds) {
    r.AttackTarget = 0;
    g_attack_identity.erase(it);
  }
  return holds;
}
