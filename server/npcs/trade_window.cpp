/*
 * Opens an NPC trade window for a player and fills it line by line. It first runs the refusals in
 * a fixed order. It then shows a privileged viewer the trader's purse, refuses an outlaw who does
 * not own the trader, sends tax and trade info, and records the partner. After that it streams one
 * clsPktTraderItem per entry: the player's goods, the player's runes, the trader's goods, then the
 * trader's runes. A shared `stage` counter is set before each step, so an error caught by
 * GuardWith is logged with the last step reached, and lines sent before it stay sent.
 */
#include <string>

#include "base/error_guard.h"
#include "base/numbers.h"
#include "core/settings/settings.h"
#include "core/transport/send.h"
#include "guilds/guild_taxes.h"
#include "items/carried/carried_properties.h"
#include "items/carried/economy.h"
#include "items/defs/item_defs.h"
#include "monsters/monster_defs.h"
#include "npcs/npc_trade_requests.h"
#include "npcs/trade_lines.h"
#include "players/player_record.h"
#include "protocol/text_colors.h"

namespace {

// Rune bag kinds run 1..100; kind r is listed at carry slot kFirstRuneCarry - 1 + r.
constexpr int kRuneKinds = 100;

// Money worth 1 each is the purse's coin; only a mule lists it as a good.
bool Is_Gold_Coin(const ItemDef& d) { return d.Class == ItemClassMoney && d.Value == 1; }

// Who the player is to the trader, worked out once for the whole window.
struct Standing {
  bool owner = false;
  bool guild = false;
  // An owner or a guild trader is shown every pack good, whatever its group or value.
  bool Privileged() const { return owner || guild; }
};

void Refuse(std::int16_t connection, const char* text) { Send_V_Text(connection, text, kTextOrange, 0); }

// The refusals, in the order the window tests them; true when one was sent.
bool Refused(const PlayerRecord& p, const PlayerRecord& t, const MonsterDef& d, bool super, bool owner) {
  const std::int16_t c = p.ConnectionIndex;
  if (!super && !owner && t.MonsterNo == MuleDefNo) {
    Refuse(c, "This mule does not belong to you!");
    return true;
  }
  // Applies only to tamed traders (TameOwnerIndex nonzero), that is player traders and mules.
  if (!super && Settings.PLAYERACTIVATION != 0 && p.Active == 0 && t.TameOwnerIndex != 0) {
    Refuse(c, "Only active players can use player traders or mules.");
    return true;
  }
  if (t.ShopMode != 0) {
    Refuse(c, "Sorry, this trader is currently closed. Come back later.");
    return true;
  }
  // Only definitions a guild can buy need Tribunal approval, and only while TRIBUNALRULES is on.
  if (Settings.TRIBUNALRULES != 0 && t.Approved == 0 && d.GuildBuyable != 0) {
    Refuse(c, "Sorry, this trader has NOT been approved by the Tribunal.");
    return true;
  }
  return false;
}

// The player's goods the trader would buy, at what it would pay for one.
void List_Player_Goods(PlayerRecord& p, const MonsterDef& d, Standing s, clsPktTraderItem& line, int& stage) {
  // Stages 101..111 are logged with an error to show which step of which good failed.
  for (int k = 1; k <= kTradeSlots; ++k) {
    stage = 101;
    ItemRecord& item = p.Inventory[k];
    if (item.ItemID == 0) continue;
    stage = 102;
    const ItemDef& id = ItemDefs.at(item.ItemID);
    // A good is listed when it is in one of the trader's groups and worth more than zero, or when
    // the viewer is privileged, or when the trader takes all items and its class is in the
    // all-items list; for example, food of a traded group with value 0 is left out.
    const bool listed = (Trades_Group(d, id) && id.Value > 0) || s.Privileged() ||
                        (modMonster_Trade_All_Items_Check(item) && d.TradeAllItems != 0);
    if (!listed) continue;
    stage = 103;
    Item_Line(line, kPlayerGood, k, item);
    stage = 104;
    // The trader offers the full defined value for NoEconomyValueDrop goods and Half_Price
    // otherwise; the skill bonus is then added with Add32.
    std::int32_t value = id.NoEconomyValueDrop != 0 ? id.Value : Half_Price(item.ItemID);
    stage = 105;
    value = Add32(value, Skill_Bonus(item, line));
    line.Value(value);
    stage = 111;
    Send_Line(p.ConnectionIndex, line);
  }
}

void List_Player_Runes(const PlayerRecord& p, const MonsterDef& d, Standing s, clsPktTraderItem& line, int& stage) {
  for (int r = 1; r <= kRuneKinds; ++r) {
    stage = 200;
    if (p.RuneBag[r] == 0) continue;
    stage = 201;
    const std::int16_t i = Rune_Item(r);
    // A rune kind with no item raises SubscriptOutOfRange, logged at stage 201.
    if (i == 0) RaiseError(ErrorKind::SubscriptOutOfRange);
    stage = 202;
    const ItemDef& id = ItemDefs.at(i);
    // Unlike pack goods, runes pass on TradeAllItems alone, without the class check.
    if (!((Trades_Group(d, id) && id.Value > 0) || s.Privileged() || d.TradeAllItems != 0)) continue;
    stage = 2010;
    Rune_Line(line, kPlayerGood, kFirstRuneCarry - 1 + r, i, p.RuneBag[r], Half_Price(i));
    stage = 2013;
    Send_Line(p.ConnectionIndex, line);
  }
}

// What the trader sells, at the price of one. No trade group limits it; gold
// coins show only on a mule, which carries its owner's purse as goods.
void List_Trader_Goods(std::int16_t connection, PlayerRecord& t, clsPktTraderItem& line, int& stage) {
  for (int k = 1; k <= kTradeSlots; ++k) {
    stage = -1;
    ItemRecord& item = t.Inventory[k];
    if (item.ItemID == 0) continue;
    stage = 1;
    const ItemDef& id = ItemDefs.at(item.ItemID);
    // Skipped before stage 2, so the purse's coins never reach a line unless the trader is a mule.
    if (Is_Gold_Coin(id) && t.MonsterNo != MuleDefNo) continue;
    stage = 2;
    Item_Line(line, kTraderGood, k, item);
    stage = 3;
    // A positive CustomPrice is the asking price, even on an NPC trader; otherwise the economy
    // price is used.
    std::int32_t value = item.CustomPrice > 0 ? item.CustomPrice : modItem_Price(item.ItemID);
    stage = 4;
    value = Add32(value, Skill_Bonus(item, line));
    stage = 5;
    // Only an owned trader applies its PriceFactor, rounded by CInt32: an asking price of 40 at
    // 1.5 lists as 60. Runes below skip the factor.
    if (t.OwnerUUID > 0) value = CInt32(static_cast<double>(value) * t.PriceFactor);
    stage = 6;
    line.Value(value);
    stage = 7;
    Send_Line(connection, line);
  }
}

void List_Trader_Runes(std::int16_t connection, const PlayerRecord& t, clsPktTraderItem& line, int& stage) {
  for (int r = 1; r <= kRuneKinds; ++r) {
    stage = 8;
    if (t.RuneBag[r] == 0) continue;
    stage = 9;
    const std::int16_t i = Rune_Item(r);
    if (i == 0) RaiseError(ErrorKind::SubscriptOutOfRange);
    stage = 10;
    Rune_Line(line, kTraderGood, kFirstRuneCarry - 1 + r, i, t.RuneBag[r], modItem_Price(i));
    stage = 12;
    Send_Line(connection, line);
  }
}

}  // namespace

void modMonster_Start_Trade(std::int16_t slot, std::int16_t trader) {
  // Stays 0 through the refusals and the header; listing starts at 100.
  int stage = 0;
  GuardWith(
      [&](const std::string& description) {
        return "Error_modMonster_Start_Trade : " + description + " : stage=" + std::to_string(stage);
      },
      [&] {
        PlayerRecord& p = PlayerAt(slot);
        PlayerRecord& t = PlayerAt(trader);
        const MonsterDef& d = MonsterDefOrBlank(t.MonsterNo);
        const bool super = p.SuperAdmin != 0;
        Standing s;
        // Ownership is needed by the mule refusal, so it is worked out first; guild standing is
        // only looked up once every refusal has passed.
        s.owner = Owns_Trader(p, t);
        if (Refused(p, t, d, super, s.owner)) return;
        s.guild = modGuild_Is_Guild_Trader(slot, trader);
        const std::int16_t c = p.ConnectionIndex;
        if (super || s.Privileged()) {
          // Shown before the outlaw check, so a super administrator who is an outlaw sees the
          // purse and then the refusal.
          Send_V_Text(c, "Trader Gold= " + std::to_string(t.TraderGold) + "  :  Burden= " + std::to_string(t.Burden),
                      kTextPaleBlue, 0);
        }
        if (p.Outlaw > 0 && !s.owner) {
          Refuse(c, "Traders do not trade with outlaws!!!");
          return;
        }
        modGuild_Send_Tax(slot);
        Send_Trade_Info(slot, trader);
        // Set only after every refusal, so a refused player keeps their previous trade partner.
        p.NPCTrading = trader;
        Remember_Trade_Partner(slot, trader);
        stage = 100;
        // One line of its own for this window: every entry writes all its fields.
        clsPktTraderItem line;
        List_Player_Goods(p, d, s, line, stage);
        List_Player_Runes(p, d, s, line, stage);
        List_Trader_Goods(c, t, line, stage);
        List_Trader_Runes(c, t, line, stage);
      });
}

// True for the item classes a TRADEALLITEMS trader may buy regardless of its trade groups; Guard
// is given false as its result to fall back on.
bool modMonster_Trade_All_Items_Check(const ItemRecord& item) {
  return Guard<bool>("modMonster_Trade_All_Items_Check", false, [&] {
    switch (ItemDefs.at(item.ItemID).Class) {
      case ItemClassWeapon:
      case ItemClassArmor:
      case ItemClassFood:
      case ItemClassWand:
      case ItemClassShield:
      case ItemClassOre:
      case ItemClassAmmo:
      case ItemClassJewelryNeck:
      case ItemClassJewelryWrist:
      case ItemClassJewelryFinger:
      case ItemClassRune:
      case ItemClassRaft:
        return true;
      default:
        return false;
    }
  });
}
