/*
 * Puts characters into a conquest round and keeps their points. Setup_Player deals a newcomer the
 * team under WorldState.ConquestNextTeam, skipping eliminated teams, and sends him to that team's
 * home with a full body. It then rebuilds his items through Reset_Player_Items, which gives the
 * fixed kit plus every shop entry marked as bought in KnownSpells. Add_Point credits an online
 * slot, and Add_Point_X credits a stored record by UUID and tells its online holder. Is_Team_Flag
 * checks an item against each team's ten flag stages. Each public function runs inside Guard under
 * its own name, which logs failures.
 */
#include <cstdint>
#include <limits>
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/time/game_time.h"
#include "core/transport/send.h"
#include "items/carried/carried_properties.h"
#include "items/carried_items.h"
#include "items/defs/item_lookup.h"
#include "items/item_give.h"
#include "items/item_pool.h"
#include "modes/conquest.h"
#include "modes/conquest_game.h"
#include "modes/conquest_shop.h"
#include "platform/random.h"
#include "players/player_record.h"
#include "players/store/player_directory.h"
#include "players/store/player_store.h"
#include "protocol/text_colors.h"
#include "world/world_state.h"

namespace {

// A stored wait reaches no further than this past the clock (the clock
// starts again at every restart).
constexpr double kLongestWait = 20;

// Indexed by team 1..4; entry 0 is never used, because Setup_Player raises for any team outside
// that range.
struct TeamHome {
  std::int16_t x, y, z;
  // Team 2 with a draw of 0.5 gets 86 + round(1.5) = 88; team 4 with 0.74 gets 76 + round(1.48) =
  // 77.
  std::int16_t image;     // the first image of the team's range
  std::int16_t spread;    // a draw times this, rounded, is added to it
};
constexpr TeamHome kHomes[] = {{0, 0, 0, 0, 0}, {28, 28, 1, 81, 3}, {168, 28, 1, 86, 3}, {168, 168, 1, 91, 3}, {28, 168, 1, 76, 2}};

struct KitRow {
  const char* name;
  std::int32_t quantity;
};
// Given in this order, so the kit fills the inventory in this order.
constexpr KitRow kStartKit[] = {{"MRE", 2},          {"long knife", 1},           {"9mm revolver", 1},
                                {"9mm round", 30},   {"M-14 Semi-Auto Rifle", 1}, {"Rifle Round", 100}};

// Totals stop at the 32-bit limits instead of failing the award.
std::int32_t Held(std::int64_t total) {
  // Clamps rather than wraps: 2,147,483,640 + 50 gives 2,147,483,647.
  if (total > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (total < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(total);
}

void Credit(PlayerRecord& p, std::int32_t points) {
  // The sums are formed in 64 bits, so they cannot overflow before the clamp; the two totals clamp
  // independently.
  p.ConquestPoints = Held(static_cast<std::int64_t>(p.ConquestPoints) + points);
  p.ConquestSpendable = Held(static_cast<std::int64_t>(p.ConquestSpendable) + points);
}

void Tell_Points(std::int16_t connection, std::int32_t points) {
  const std::string n = std::to_string(points);
  // Zero counts as a loss, and the signed number is kept, so -7 reads "You lost -7 point(s)!".
  if (points > 0) {
    const std::string text = "You earned " + n + " point(s)!";
    Send_V_Text(connection, text, kTextGreen, 0);
    Send_V_Text(connection, text, kTextPaleGreen, 0);
  } else {
    const std::string text = "You lost " + n + " point(s)!";
    Send_V_Text(connection, text, kTextRed, 0);
    Send_V_Text(connection, text, kTextLightRed, 0);
  }
}

// Cycles 1, 2, 3, 4, 1; 0 and anything from 4 up go to 1.
std::int16_t Next_Team(std::int16_t team) { return static_cast<std::int16_t>(team >= 4 ? 1 : team + 1); }

// The team a newcomer joins: the one under the cursor, eliminated teams skipped.
std::int16_t Deal_Team() {
  std::int16_t c = WorldState.ConquestNextTeam;
  int steps = 0;
  // Writes the cursor at each step and stops after six. With all teams out and the cursor at 1, it
  // passes 2, 3, 4, 1, 2, 3, returns 3 and logs the warning.
  while (ConquestTeamEliminated.at(c) != 0 && steps < 6) {
    c = Next_Team(c);
    WorldState.ConquestNextTeam = c;
    ++steps;
  }
  if (steps >= 6) Add_Log("WARNING_modConquest_Setup_Player : Count > 5 trying to get a free team!!!");
  return c;
}

}  // namespace

void modConquest_Setup_Player(std::int16_t slot) {
  Guard("modConquest_Setup_Player", [&] {
    PlayerRecord& p = PlayerAt(slot);
    if (p.Admin != 0) {
      p.ConquestTeam = 0;
      return;
    }
    // A record without a connection is left untouched.
    if (p.ConnectionIndex == NoConnection) return;
    const double now = GetTime();
    // The cap runs before the round check, so it also cuts the wait of a returning player.
    if (p.ConquestTime > now + kLongestWait) p.ConquestTime = now + kLongestWait;
    if (p.ConquestGame == WorldState.ConquestGame) {
      // A player already in this round keeps everything, unless his team was eliminated; then he
      // is moved to his resurrection point.
      if (ConquestTeamEliminated.at(p.ConquestTeam) != 0) {
        p.Xpos = p.ResXpos;
        p.Ypos = p.ResYpos;
        p.Zpos = p.ResZpos;
        Send_V_Text(p.ConnectionIndex, "Your team has been eliminated!", kTextLightRed, 0);
      }
      return;
    }
    p.ConquestGame = WorldState.ConquestGame;
    const std::int16_t team = Deal_Team();
    // Raising ends the guarded body after ConquestGame is already set, leaving team, home and body
    // unchanged.
    if (team < 1 || team > 4) RaiseError(ErrorKind::SubscriptOutOfRange);
    p.ConquestTeam = team;
    // Moves the cursor past the dealt team, so the next newcomer goes to the next team.
    WorldState.ConquestNextTeam = Next_Team(team);
    const TeamHome& home = kHomes[team];
    p.ResXpos = home.x;
    p.ResYpos = home.y;
    p.ResZpos = home.z;
    p.Image = static_cast<std::int16_t>(home.image + CInt16(platform::Rnd() * home.spread));
    p.ConquestTime = 0;
    p.Life = p.MaxLife;
    p.Stamina = p.MaxStamina;
    p.Xpos = home.x;
    p.Ypos = home.y;
    p.Zpos = home.z;
    p.Stealth = 0;
    modConquest_Reset_Player_Items(slot);
    Send_V_Text(PlayerAt(slot).ConnectionIndex,
                "You have been added to the new Conquest round: " + std::to_string(WorldState.ConquestGame) +
                    ". You are on team " + Conquest_Team_Name(team),
                kTextPaleGreen, 0);
  });
}

void modConquest_Reset_Player_Items(std::int16_t slot) {
  Guard("modConquest_Reset_Player_Items", [&] {
    PlayerRecord& p = PlayerAt(slot);
    for (ItemRecord& item : p.Inventory) item = BlankItem;
    // Equipment spots 0..13 are blanked along with the inventory, and burden restarts at 0 before
    // the kit is given.
    for (int spot = 0; spot <= 13; ++spot) EquipmentSpot(p, spot) = BlankItem;
    p.Burden = 0;
    modItem_Send_Remove_All(slot);
    for (const KitRow& row : kStartKit) modItem_Give(slot, modItemDef_ItemID(std::string(row.name)), row.quantity, false);
    for (int n = 1; n <= ConquestBuyList.Upper; ++n) {
      const ConquestBuyItem& entry = ConquestBuyList[n - 1];
      // Only a mark of exactly 1 counts as a purchase; shop number n uses entry n - 1.
      if (PlayerAt(slot).KnownSpells.at(n) == 1 && entry.InUse != 0) {
        modItem_Give(slot, entry.ItemDefID, entry.Quantity, false);
      }
    }
    modItem_Send_Inventory(slot);
  });
}

void modConquest_Add_Point(std::int16_t slot, std::int32_t points) {
  Guard("modConquest_Add_Point", [&] {
    if (Settings.CONQUEST == 0) return;
    PlayerRecord& p = PlayerAt(slot);
    Credit(p, points);
    Tell_Points(p.ConnectionIndex, points);
  });
}

std::int16_t modConquest_Add_Point_X(std::int32_t uuid, std::int32_t points) {
  return Guard<std::int16_t>("modConquest_Add_Point_X", 0, [&]() -> std::int16_t {
    if (Settings.CONQUEST == 0) return 0;
    // A UUID outside the directory returns 0 before any read.
    if (uuid < 1 || uuid > PlayerDirectory.Upper()) return 0;
    // A fresh record: a failed read must leave nothing that could be written back.
    PlayerRecord record = BlankPlayer;
    if (!modPlayer_Get_Record(uuid, record)) return 0;
    // A record from another round is neither credited nor written back.
    if (record.ConquestGame != WorldState.ConquestGame) return 0;
    Credit(record, points);
    modPlayer_Put_Record(uuid, record);
    // The stored record is written first; the result is the online slot holding that UUID, or 0
    // when nobody holds it.
    for (int s = 1; s <= Player.Upper(); ++s) {
      const PlayerRecord& p = Player.at(s);
      if (p.InUse == 0 || p.UUID != uuid) continue;
      Tell_Points(p.ConnectionIndex, points);
      return static_cast<std::int16_t>(s);
    }
    return 0;
  });
}

bool modConquest_Is_Team_Flag(std::int32_t itemIndex) {
  return Guard<bool>("modConquest_Is_Team_Flag", false, [&] {
    // An index outside the pool throws here; Guard logs it and returns false.
    const std::int16_t id = Items.at(itemIndex).ItemID;
    // Team 0, the neutral flag, is never checked.
    for (int t = 1; t <= 4; ++t) {
      const std::int16_t first = Conquest_Team_Flag(t);
      // A team without a TEAMFLAG= line has no flag; its entry 0 names no items.
      if (first > 0 && id >= first && id <= first + 9) return true;
    }
    return false;
  });
}
