/*
 * Handles the commands for buying traders and mules and for managing a bought tame. Both purchases
 * run through Buy, which checks the limit, works out the price, adds the monster and only then
 * takes the gold. A Purchase record carries what differs between the two: definition, limit, price
 * and whether the definition is tested first. TAMETAKEGOLD, TAMESETPRICE and TAMEIMAGE each cut
 * their argument at a fixed offset and split it with Tame_Value_And_Slot. They then check
 * ownership with Tame_Owned_Or_Refuse before changing the Player record in that slot. Every
 * command runs inside Guard under its own name, and a failure is logged as "Error_<name> : ".
 */
#include "npcs/bought_tames.h"

#include "base/error_guard.h"
#include "base/numbers.h"
#include "base/text.h"
#include "commands/dispatcher/keyword_table.h"
#include "core/connections/client_record.h"
#include "core/log/log.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "items/carried/economy.h"
#include "items/carried/equip_spots.h"
#include "items/defs/item_defs.h"
#include "items/gold.h"
#include "items/inventory.h"
#include "items/map/item_messages.h"
#include "monsters/monster_add.h"
#include "monsters/monster_defs.h"
#include "npcs/npc_exports.h"
#include "npcs/race_monsters.h"
#include "npcs/tames.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"
#include "world/view/view_window.h"

namespace {

constexpr std::int32_t kRefusal = kTextOrange;
constexpr std::int32_t kResult = kTextPaleGreen;
// Monsters occupy Player slots from 100 up, so Tame_Bought_Count scans only those.
constexpr int kFirstMonsterSlot = 100;
// Drag-giving accepts only pack slots 1 to 50; any other k is ignored without a reply.
constexpr int kPackSlots = 50;
// Where each argument begins: at the blank after the mark and the keyword.
constexpr std::size_t kTakeGoldArgAt = 13;
// "/tamesetprice" and "/tametakegold" are both 13 characters long, so their argument starts right
// after the keyword.
constexpr std::size_t kSetPriceArgAt = 13;
// "/tameimage" is 10 characters long.
constexpr std::size_t kImageArgAt = 10;
// Handed to modItem_Pay_Gold as the line to log when there is no gold item to pay out.
constexpr char kNoCoinWarning[] = "WARNING_modItem_trade : iIndex = 0";

void Refuse(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kRefusal, 0); }
// Every reply of a purchase, the success included, is in the refusal colour.
void Tell_Buyer(std::int16_t index, const std::string& text) { Send_V_Text(index, text, kRefusal, 0); }

// What differs between buying a trader and buying a mule.
struct Purchase {
  const char* procedure;
  const char* kind;  // as the replies name it
  std::int16_t defNo;
  std::int16_t most;
  std::int32_t cost;
  bool definitionFirst;  // a mule's definition is tested before anything else
};

void Buy(std::int16_t index, const Purchase& what) {
  Guard(what.procedure, [&] {
    const std::string kind = what.kind;
    const std::string noDefinition = std::string("Sorry, no ") + (kind == "mule" ? "mules" : "trader") +
                                     " monsters are defined";
    // Only a mule purchase is refused for a missing definition before anything else. A trader with
    // no definition is refused only at the later check, after the activation, limit and gold tests
    // have passed.
    if (what.definitionFirst && what.defNo < 1) return Refuse(index, noDefinition);
    const std::int16_t P = Command_Slot(index);
    PlayerRecord& p = PlayerAt(P);
    // The activation test applies only when PLAYERACTIVATION is nonzero.
    if (Settings.PLAYERACTIVATION != 0 && p.Active == 0) {
      return Refuse(index, "Sorry, you must be active in order to buy a " + kind + ".");
    }
    // Released monsters keep OwnerUUID, so they still count toward the limit.
    const std::int32_t n = Tame_Bought_Count(p.UUID, what.defNo);
    if (n >= what.most) {
      return Refuse(index, "You are only allowed to have " + std::to_string(what.most) + " " + kind + "(s)");
    }
    // The price grows with each one already owned. With a TRADERBUYCOST of 10000 and one trader
    // owned, n is 1 and the price is 10000 * 2 = 20000.
    const std::int32_t price = Mul32(what.cost, n + 1);
    if (modPlayer_Total_Gold(P) < price) {
      return Refuse(index, "You need " + std::to_string(price) + " gold to buy a " + kind);
    }
    if (what.defNo < 1) return Refuse(index, noDefinition);
    // The monster is made before any gold is taken: a world with no room for
    // it costs the buyer nothing.
    const std::int16_t T = modMonster_Add(what.defNo, p.Xpos, p.Ypos, p.Zpos);
    // When modMonster_Add fails, the buyer gets no reply and keeps his gold; only the error line
    // is logged.
    if (T < 1) {
      Add_Log(std::string("Error_") + what.procedure + " : ");
      return;
    }
    modPlayer_Reduce_Gold(P, price);
    // The result of modTame_Add is not consulted, so a buyer already at his tame limit still gets
    // the monster he paid for.
    modTame_Add(P, T);
    PlayerRecord& t = PlayerAt(T);
    // OwnerUUID marks the buyer for Tame_Bought_Count and the trade window; it survives a later
    // release.
    t.OwnerUUID = p.UUID;
    t.TraderGold = 0;
    t.PriceFactor = 1.0F;
    Tell_Buyer(index, "You buy a " + kind + " for " + std::to_string(price) + " gold.");
    // Shows the new monster to the characters around its cell.
    modWorld_Send_Update(t.Xpos, t.Ypos, t.Zpos, 0);
  });
}

// The caller's tame group, or 0 after telling him he has none.
std::int32_t Group_Or_Refuse(std::int16_t index, const PlayerRecord& p) {
  // A TameGroup of 0 means the character owns no tames; the caller stops on the 0 returned.
  if (p.TameGroup == 0) Refuse(index, "You do not have any monsters tamed");
  return p.TameGroup;
}

}  // namespace

std::int16_t Tame_Argument_Slot(const ValueAndSlot& argument) {
  // With no slot text the result is slot 0; otherwise the text is parsed and narrowed to 16 bits.
  return argument.slot ? CInt16(ParseNumber(*argument.slot)) : 0;
}

bool Tame_Owned_Or_Refuse(std::int16_t index, const PlayerRecord& p, std::int16_t T) {
  const PlayerRecord& t = PlayerAt(T);
  // TameOwnerIndex holds the owner's tame group and is 0 on an untamed monster. It is compared
  // with the caller's TameGroup, not with his slot.
  if (t.TameOwnerIndex == 0) {
    Refuse(index, "This monster is not tame");
    return false;
  }
  if (t.TameOwnerIndex != p.TameGroup) {
    Refuse(index, "This monster does not belong to you");
    return false;
  }
  return true;
}

std::int32_t Tame_Bought_Count(std::int32_t uuid, std::int16_t defNo) {
  std::int32_t n = 0;
  // Player.Upper() is included, so the last slot counts too.
  for (int s = kFirstMonsterSlot; s <= Player.Upper(); ++s) {
    const PlayerRecord& t = Player.at(s);
    if (t.InUse != 0 && t.OwnerUUID == uuid && t.MonsterNo == defNo) ++n;
  }
  return n;
}

ValueAndSlot Tame_Value_And_Slot(const std::string& argument) {
  ValueAndSlot out;
  int commas = 0;
  // The value collects every character before the first comma. At the first character after that
  // comma the slot is taken, and the loop stops. Examples: " 2500, 214" gives " 2500" and "214"; "
  // 2500, " gives an empty slot text; " 2500,,5" hits a second comma first, so no slot is set.
  for (std::size_t i = 0; i < argument.size(); ++i) {
    const char c = argument[i];
    if (c == ',') {
      ++commas;
    } else if (commas == 0) {
      out.value += c;
    } else if (commas == 1) {
      // Only a separating blank is skipped: "name,12" names slot 12 as well.
      out.slot = argument.substr(c == ' ' ? i + 1 : i);
      break;
    }
  }
  return out;
}

void modTame_Trader_Buy(std::int16_t index) {
  // A trader's definition is tested only after the gold check.
  Buy(index, {"modTame_Trader_Buy", "trader", TraderDefNo, Settings.TRADERBUYMAX, Settings.TRADERBUYCOST, false});
}

void modTame_Mule_Buy(std::int16_t index) {
  // A mule's definition is tested before the activation check.
  Buy(index, {"modTame_Mule_Buy", "mule", MuleDefNo, Settings.MULEBUYMAX, Settings.MULEBUYCOST, true});
}

void modTame_Take_Gold(std::int16_t index, const std::string& text) {
  Guard("modTame_Take_Gold", [&] {
    const std::int16_t P = Command_Slot(index);
    const PlayerRecord& p = PlayerAt(P);
    if (Group_Or_Refuse(index, p) == 0) return;
    // The bare keyword, with nothing after it, returns without a reply.
    if (text.size() <= kTakeGoldArgAt) return;
    const ValueAndSlot arg = Tame_Value_And_Slot(Text_Rest(text, kTakeGoldArgAt));
    const std::int16_t T = Tame_Argument_Slot(arg);
    // The amount is parsed before ownership is checked. The purse and amount tests come after
    // ownership, so a stranger's tame is refused whatever the amount.
    const std::int32_t amount = CInt32(ParseNumber(TrimBlanks(arg.value)));
    if (!Tame_Owned_Or_Refuse(index, p, T)) return;
    PlayerRecord& t = PlayerAt(T);
    if (t.TraderGold < amount) {
      return Refuse(index, "This tame only has " + std::to_string(t.TraderGold) + " gold to give");
    }
    // A zero or negative amount passes the purse test above and then returns here without a reply.
    if (amount <= 0) return;
    // The purse gives up only what reached the owner: without a coin to make,
    // the gold stays in the tame.
    const std::int32_t unpaid = modItem_Pay_Gold(P, amount, kNoCoinWarning);
    t.TraderGold -= amount - unpaid;
    if (unpaid == amount) return;
    Send_V_Text(index, "You take some gold from the tame", kResult, 0);
  });
}

void modTame_Set_Price(std::int16_t index, const std::string& text) {
  Guard("modTame_Set_Price", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    if (Group_Or_Refuse(index, p) == 0) return;
    if (text.size() <= kSetPriceArgAt) return;
    const ValueAndSlot arg = Tame_Value_And_Slot(Text_Rest(text, kSetPriceArgAt));
    const std::int16_t T = Tame_Argument_Slot(arg);
    // The percent is turned into a factor: 150 gives 1.5 and 12.5 gives 0.125. The range test runs
    // before ownership, so an out-of-range percent is refused even for a slot that is not a tame.
    const float factor = CSingle(ParseNumber(TrimBlanks(arg.value))) / 100.0F;
    if (factor < 0.01F || factor > 10.0F) return Refuse(index, "Percent must be from 1 to 1000");
    if (!Tame_Owned_Or_Refuse(index, p, T)) return;
    PlayerAt(T).PriceFactor = factor;
    // A factor of 0.125 is reported as 12.
    const std::int32_t shown = CInt32(static_cast<double>(factor) * 100.0);
    Send_V_Text(index, "You set sell % to " + std::to_string(shown), kResult, 0);
  });
}

void modTame_Image(std::int16_t index, const std::string& text) {
  Guard("modTame_Image", [&] {
    const PlayerRecord& p = PlayerAt(Command_Slot(index));
    if (Group_Or_Refuse(index, p) == 0) return;
    if (text.size() <= kImageArgAt) return;
    const ValueAndSlot arg = Tame_Value_And_Slot(Text_Rest(text, kImageArgAt));
    const std::int16_t T = Tame_Argument_Slot(arg);
    const std::int16_t image = CInt16(ParseNumber(TrimBlanks(arg.value)));
    // Admins skip the 1 to 100 range, so 0 or 101 are accepted from them. The range is tested
    // before ownership.
    if (p.Admin == 0 && (image < 1 || image > 100)) return Refuse(index, "Image must be from 1 to 100.");
    if (!Tame_Owned_Or_Refuse(index, p, T)) return;
    PlayerRecord& t = PlayerAt(T);
    // Only monsters of the trader definition may change picture; a mule is refused.
    if (t.MonsterNo != TraderDefNo) return Refuse(index, "You may only change images of traders you buy.");
    t.Image = image;
    modWorld_Send_Update(t.Xpos, t.Ypos, t.Zpos, 0);
    Send_V_Text(index, "Image changed.", kResult, 0);
  });
}

// The quantity is ignored: the whole stack in slot k moves.
void modTame_Drag_Give_Item(std::int16_t giver, std::int32_t k, std::int32_t, std::int16_t T) {
  Guard("modTame_Drag_Give_Item", [&] {
    PlayerRecord& g = PlayerAt(giver);
    PlayerRecord& t = PlayerAt(T);
    // Replies go to the giver's connection, not to a connection index passed in.
    const std::int16_t index = g.ConnectionIndex;
    if (t.TameOwnerIndex == 0) return Refuse(index, "Cannot give monster item. This monster is not tame.");
    if (t.TameOwnerIndex != g.TameGroup) {
      return Refuse(index, "Cannot give tame item. This tame does not belong to you");
    }
    if (k < 1 || k > kPackSlots) return;
    if (t.MonsterNo != MuleDefNo && t.MonsterNo != TraderDefNo) {
      // Any tame that is neither a mule nor a trader goes to the race-item handling, which makes
      // its own reply.
      return modMonster_Give_Race_Item(giver, static_cast<std::int16_t>(k), T);
    }
    ItemRecord& item = g.Inventory[k];
    if (item.ItemID == 0) return;
    const ItemDef& def = ItemDefs.at(item.ItemID);
    // An item that sits in a container, or that is a container itself, is refused.
    if (item.ContainerIndex != 0 || def.Class == ItemClassContainer) {
      return Refuse(index, "Containers cannot be giving to tames this way.");
    }
    if (!Npc_Take_Into_Pack(t, item)) return Refuse(index, "Sorry, no room on tame.");
    // The giver's client is told about the take before the whole stack (-1) is removed from slot
    // k.
    modItem_Send_Item(giver, item, InventoryTakeCode, k);
    modItem_Remove_From_Player(giver, k, -1, -1, 0);
  });
}
