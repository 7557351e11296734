/*
 * Decides what happens when a player hands an item to a non-player creature, and for quests
 * carries the exchange out. modMonster_Give_Item tries its handlers in a fixed order, and the
 * first that applies takes the gift. A quest is chosen only after the race, event, tame and export
 * cases fail to fit. Run_Quest checks its refusals and makes the reward in the item pool before
 * anything is taken, so a refusal or a failed creation leaves the giver's stack in place. An error
 * raised inside is logged by Guard under modMonster_Give_Item's name.
 */
#include "npcs/npc_gifts.h"

#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried/carry_checks.h"
#include "items/carried/equip_spots.h"
#include "items/carried_items.h"
#include "items/defs/item_defs.h"
#include "items/inventory.h"
#include "items/item_pool.h"
#include "items/item_texts.h"
#include "items/item_views.h"
#include "items/map/item_messages.h"
#include "items/trade/secure_trade.h"
#include "monsters/monster_defs.h"
#include "monsters/monster_record.h"
#include "npcs/bought_tames.h"
#include "npcs/inn_rooms.h"
#include "npcs/npc_exports.h"
#include "npcs/race_monsters.h"
#include "players/experience.h"
#include "players/player_record.h"
#include "players/player_status.h"
#include "protocol/messages/location_messages.h"
#include "protocol/text_colors.h"
#include "scripts/monster_gifts.h"

namespace {

// Text colours for Send_V_Text: refusals and the giver's own "You give" line use kRefusal, gains
// and the reward line use kGain, and quest speech uses kSpeech.
constexpr std::int32_t kRefusal = kTextOrange;
constexpr std::int32_t kGain = 18;
constexpr std::int32_t kSpeech = 15;
constexpr int kLastQuestSlot = 9;
// The longest piece of quest speech sent as one line; 500 characters go out as 230, 230 and 40.
constexpr std::size_t kSpeechPiece = 230;

std::string Item_Name(std::int16_t id) { return ItemDefs.at(id).Name.Trimmed(); }

// Matches the name, trimmed and upper-cased, against each non-empty entry treated the same way, so
// blank entries can never match and an empty name is never buyable.
bool Buyable_Npc(const std::string& name) {
  const std::string upper = UCaseAscii(TrimBlanks(name));
  if (upper.empty()) return false;
  for (const std::string& entry : Settings.GuildNpcNames) {
    if (!entry.empty() && UCaseAscii(TrimBlanks(entry)) == upper) return true;
  }
  return false;
}

// The reward's slot as the client shows it. Not the common sender: a quest
// reward arrives whole (quality 100, as starter items do) and carries the
// bonus fields from its Data whatever its class, since the quest wrote them.
void Send_Reward(std::int16_t giver, const ItemRecord& item, std::int16_t slot) {
  clsPktItemLocation message;
  message.ItemID(item.ItemID);
  message.Index(slot);
  message.Quantity(item.Quantity);
  message.Quality(modItem_Quality_Percent(item));
  message.spot(InventoryPutCode);
  message.MagicWeaponDamage(item.MagicWeaponDamage);
  // Values that do not fit their byte are left 0 rather than sent wrapped.
  if (item.Data3 >= 0 && item.Data3 <= 255) message.SpellID(item.Data3);
  // Data1 is accepted only up to 254, one below the spell bound, and Data2 is sent only along with
  // it: a Data1 of 255 or -1 leaves both bonus fields 0.
  if (item.Data1 >= 0 && item.Data1 <= 254) {
    message.SkillBonusID(item.Data1);
    message.SkillBonusValue(item.Data2);
  }
  Send_Data(PlayerAt(giver).ConnectionIndex, message.Outgoing(), -1, -1);
  modPlayer_Secure_Trade_Slot_Changed(giver, slot);
}

// The quest of slot d of the monster's definition, for the giver's whole
// stack in pack slot k.
void Run_Quest(std::int16_t giver, std::int32_t k, std::int16_t npc, const MonsterDef& def, int d) {
  PlayerRecord& g = PlayerAt(giver);
  const std::int16_t connection = g.ConnectionIndex;
  // This is a copy, not a reference, because the slot is cleared further on and the carry-image
  // update after the removal still needs the given id.
  const ItemRecord given = g.Inventory.at(k);
  const std::string npcName = PlayerAt(npc).Name.Trimmed();
  const std::int16_t reward = def.QuestGiveItem[d];
  const std::int32_t inn = def.QuestGiveInn[d];

  // The one-of-a-kind check is skipped when the reward is the very item given, since that stack is
  // about to leave the pack.
  if (reward > 0 && reward != given.ItemID && ItemDefs.at(reward).OneAllowed != 0 &&
      modItem_Currently_Holding(giver, reward, false)) {
    return Send_V_Text(connection, "The item this NPC gives is already in your inventory.", kRefusal, 0);
  }
  // This runs before the room search and before anything can refuse, so a key handed back frees
  // its room even when this quest then refuses.
  if (def.QuestCleanInn[d] != 0) modMonster_Clean_Inn_Key(given, def.QuestCleanInn[d]);
  std::int32_t door = 0;
  if (inn != 0) {
    // The search reports either that this UUID already rents in the inn, or the free door, with 0
    // when none is free; both refusals return with nothing taken.
    const InnRoomSearch room = Inn_Find_Room(inn, g.UUID);
    if (room.alreadyRenting) return Send_V_Text(connection, "Sorry, you already have a room here.", kRefusal, 0);
    if (room.door == 0) {
      return Send_V_Text(connection, "Sorry, I have no rooms available. Try back later.", kRefusal, 0);
    }
    door = room.door;
  }
  // The reward is made before the given item is taken: a reward that cannot
  // be made ends the quest here and the giver keeps his item.
  std::int32_t pooled = 0;
  if (reward > 0) {
    pooled = modItem_Create_Item(reward, 0);
    if (pooled == 0) RaiseError(ErrorKind::Other, "the reward could not be made");
  }

  Send_V_Text(connection,
              "You give " + npcName + " " + std::to_string(given.Quantity) + " " + Item_Name(given.ItemID), kRefusal,
              0);
  // The take message is built from the slot as it stands, before modItem_Remove_From_Player clears
  // it.
  modItem_Send_Item(giver, g.Inventory.at(k), InventoryTakeCode, k);
  modItem_Remove_From_Player(giver, k, -1, -1, 0);
  modItem_Change_Player_Carry_Image(giver, given.ItemID, 0);

  if (def.QuestGiveXP[d] > 0) {
    modPlayer_Raise_Exp(giver, def.QuestGiveXP[d]);
    Send_V_Text(connection, "You gain " + std::to_string(def.QuestGiveXP[d]) + " XP", kGain, 0);
    modPlayer_Send_Stats(giver);
  }
  if (def.QuestGiveKarma[d] > 0) {
    g.Karma = Add32(g.Karma, def.QuestGiveKarma[d]);
    Send_V_Text(connection, "You gain " + std::to_string(def.QuestGiveKarma[d]) + " Karma", kGain, 0);
  }
  if (reward > 0) {
    // The pooled item is copied into the pack and then deleted from the pool; the quest's fields
    // are written into the returned slot.
    const std::int16_t slot = modItem_Add_To_Player(giver, Items.at(pooled), 0, 0);
    modItem_Del_Item(pooled, 0);
    if (slot < 1) RaiseError(ErrorKind::Other, "no slot for the reward");
    ItemRecord& item = g.Inventory.at(slot);
    // The quest's quantity and Data1 to Data4 replace whatever the created item had, while uses
    // are replaced only when the quest sets a positive count.
    item.Quantity = def.QuestGiveQty[d];
    item.Data1 = def.QuestGiveData1[d];
    item.Data2 = def.QuestGiveData2[d];
    item.Data3 = def.QuestGiveData3[d];
    item.Data4 = def.QuestGiveData4[d];
    if (def.QuestGiveTotalUses[d] > 0) item.UsesLeft = def.QuestGiveTotalUses[d];
    if (inn != 0) {
      // Renting comes after Data1 to Data4 are written, so the codes it puts on the key take their
      // place; the door's position for the message is then read from the pool.
      Inn_Rent_Room(door, item, inn, g.UUID, def.QuestGiveDays[d]);
      const ItemRecord& placed = Items.at(door);
      Send_V_Text(connection,
                  "The key unlocks the door at (" + std::to_string(placed.Xpos) + ", " + std::to_string(placed.Ypos) + ", " +
                      std::to_string(placed.Zpos) + ")",
                  kGain, 0);
    }
    if (!def.QuestGiveWriting[d].empty()) modItem_Set_Writing(item, def.QuestGiveWriting[d], -1);
    Send_Reward(giver, item, slot);
  }
  const std::string& talk = def.QuestTalk[d];
  // Speech follows the reward's slot message; an empty QuestTalk sends nothing.
  for (std::size_t at = 0; at < talk.size(); at += kSpeechPiece) {
    Send_V_Text(connection, talk.substr(at, kSpeechPiece), kSpeech, 0);
  }
  if (reward > 0) {
    Send_V_Text(connection, npcName + " gives you " + std::to_string(def.QuestGiveQty[d]) + " " + Item_Name(reward),
                kGain, 0);
  }
}

}  // namespace

void modMonster_Give_Item(std::int16_t Giver, std::int32_t Slot, std::int32_t Quantity, std::int16_t Receiver) {
  Guard("modMonster_Give_Item", [&] {
    const PlayerRecord& npc = PlayerAt(Receiver);
    const MonsterRecord& m = Monsters.at(npc.MonsterIndex);
    const std::int16_t slot16 = CInt16(Slot);
    if (m.RaceMonster != 0) return modMonster_Give_Race_Item(Giver, slot16, Receiver);
    if (m.EventId != 0) return modPlotEvent_Give_Monster_Item(Giver, Slot, Receiver);
    if (npc.TameOwnerIndex != 0) return modTame_Drag_Give_Item(Giver, Slot, Quantity, Receiver);
    const MonsterDef& def = MonsterDefs.at(npc.MonsterNo);
    if (def.ExportItem[0] != 0) return modMonster_Export_Item(Giver, Slot, Quantity, Receiver);
    const ItemRecord& given = PlayerAt(Giver).Inventory.at(Slot);
    // Slots are scanned from 0, and the first whose item and quantity both equal the stack wins. A
    // quest for 5 arrows ignores a stack of 4 or 6, and slot 0 beats slot 1 when both match.
    for (int d = 0; d <= kLastQuestSlot; ++d) {
      if (def.QuestTakeItem[d] == given.ItemID && def.QuestTakeQty[d] == given.Quantity) {
        return Run_Quest(Giver, Slot, Receiver, def, d);
      }
    }
    // This is reached only when no quest matched; anything else is refused, and the stack stays in
    // the pack.
    if (Buyable_Npc(npc.Name.Trimmed())) return modMonster_NPC_Give(Giver, Slot, Quantity, Receiver);
    Send_V_Text(PlayerAt(Giver).ConnectionIndex,
                npc.Name.Trimmed() + " does NOT accept " + std::to_string(given.Quantity) + " " +
                    Item_Name(given.ItemID),
                kRefusal, 0);
  });
}
