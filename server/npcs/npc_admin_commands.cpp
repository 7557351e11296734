/*
 * Two administrator commands act on monsters around or following the caller. The first copies the
 * caller's x and y into the shop, sleep or eat place of each active monster that follows him. The
 * second reads an amount from the command text and adds it to the purse of the first monster on
 * the 3 x 3 cells centred on the caller.
 */
#include "npcs/npc_admin_commands.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/connections/client_record.h"
#include "core/transport/send.h"
#include "monsters/monster_record.h"
#include "npcs/npc_places.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/world_maps.h"

namespace {

// Only the position is used, so the command's spelling and case are never checked.
constexpr std::size_t kAmountAt = 13;  // after the mark, NPCGIVEGOLD and one blank

// The slot of the first monster around the caller, 0 when none stands there.
// A character's slot is passed over wherever it lies in the table.
std::int16_t Monster_Beside(const PlayerRecord& caller) {
  // The caller's own cell is scanned too, but his slot has a connection and is passed over.
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const std::int16_t mark = Presence_Map.at(caller.Xpos + dx, caller.Ypos + dy, caller.Zpos);
      // Presence marks hold slot + 1; a mark below 1 is an empty cell.
      if (mark < 1) continue;
      const PlayerRecord& p = PlayerAt(mark - 1);
      if (p.InUse != 0 && p.ConnectionIndex == NoConnection) return static_cast<std::int16_t>(mark - 1);
    }
  }
  return 0;
}

}  // namespace

void modMonster_Set_Shop(std::int16_t index, std::int16_t place) {
  Guard("modMonster_Set_Shop", [&] {
    const std::int16_t slot = ClientAt(index).PlayerIndex;
    const PlayerRecord& caller = PlayerAt(slot);
    for (int i = 1; i <= Monsters.Upper(); ++i) {
      const MonsterRecord& m = Monsters.at(i);
      // A monster is skipped when inactive, at home, or following another slot; Leader is compared
      // with the caller's player slot, not his connection index.
      if (m.Active == 0 || m.Mode != MonsterModeFollow || m.Leader != slot) continue;
      PlayerRecord& p = PlayerAt(m.PlayerIndex);
      if (place == 1) {
        p.ShopX = caller.Xpos;
        p.ShopY = caller.Ypos;
      } else if (place == 2) {
        SleepX(p) = caller.Xpos;
        SleepY(p) = caller.Ypos;
      } else if (place == 3) {
        EatX(p) = caller.Xpos;
        EatY(p) = caller.Ypos;
      }
    }
  });
}

void modMonster_NPC_GiveGold(std::int16_t index, const std::string& text) {
  Guard("modMonster_NPC_GiveGold", [&] {
    // A text of 13 characters or fewer leaves an empty amount. An amount that is not a number,
    // such as "x" or nothing, makes the parse fail; Guard then logs it and the caller gets no
    // text.
    const std::string rest = text.size() > kAmountAt ? text.substr(kAmountAt) : std::string();
    const std::int32_t amount = CInt32(ParseNumber(rest));
    // Zero and negative amounts are refused before any monster is looked for.
    if (amount < 1) {
      Send_V_Text(index, "gold must be > 0", kTextOrange, 0);
      return;
    }
    const std::int16_t target = Monster_Beside(PlayerAt(ClientAt(index).PlayerIndex));
    if (target == 0) {
      Send_V_Text(index, "No NPC to give gold", kTextOrange, 0);
      return;
    }
    PlayerRecord& npc = PlayerAt(target);
    npc.TraderGold = Add32(npc.TraderGold, amount);
    Send_V_Text(index, "Gold given to " + npc.Name.Trimmed(), kTextOrange, 0);
  });
}
